#pragma once

#include <QByteArray>
#include <QDateTime>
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
/// The times are kept as the local times the file system reports, so that comparing them needs
/// no time-zone conversion.
struct FileStamp
{
    qint64 size = -1;
    QDateTime changed;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;
};

/// The data files one session has read during its turns, kept decoded while their bytes stay the same.
struct DataFileCache
{
    struct Decoded
    {
        FileStamp stamp;
        bool trusted = false; // the stamp vouches for the bytes
        QByteArray bytes;
        bool plain = false;
        int fieldCount = 0;
        RecordLines decoded;
    };
    struct Text
    {
        FileStamp stamp;
        bool trusted = false;
        QByteArray bytes;
        QStringList lines;
    };
    QHash<QString, Decoded> records;
    QHash<QString, Text> texts;
};

} // namespace Core
