#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Core {

/// One stored line of a record file with its first fields decoded.
struct DecodedLine
{
    QStringList fields;   // field 1 at index 0
    QStringList failures; // why a field could not be decoded; empty when it could
};

/// The decoded lines of a record file, with the lines of each field-1 value for quick lookups.
struct RecordLines
{
    QList<DecodedLine> lines;
    QHash<QString, QList<qsizetype>> linesByField1; // 0-based line indexes, ascending
    qsizetype firstUnreadable = -1;                 // the first line whose field 1 cannot be decoded
};

/// What the file system says of a file: while it says the same, the file holds the same bytes.
/// Every write changes the status-change time, which nobody can set back.
struct FileStamp
{
    qint64 size = -1;
    qint64 changedNs = 0; // status-change time, nanoseconds since the epoch
    bool operator==(const FileStamp&) const = default;
};

/// The data files one session has read during its turns, kept decoded while their bytes stay the same.
/// Both tables are keyed by the path as the stages name it ("\databaze\datnad.dbf").
struct DataFileCache
{
    /// Where a file is, worked out once for the folder it was looked up in.
    struct Place
    {
        QString folder;
        QString relative;   // the platform's form, as a turn names its current data file
        QString path;       // folder + relative
        QByteArray native;  // `path` as the file system takes it
    };
    struct Decoded
    {
        Place place;
        FileStamp stamp;
        bool trusted = false; // the stamp vouches for the bytes
        QByteArray bytes;
        bool plain = false;
        int fieldCount = 0;
        RecordLines decoded;
    };
    struct Text
    {
        Place place;
        FileStamp stamp;
        bool trusted = false;
        QByteArray bytes;
        QStringList lines;
    };
    QHash<QString, Decoded> records;
    QHash<QString, Text> texts;
};

} // namespace Core
