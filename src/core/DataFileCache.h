#pragma once

#include <QByteArray>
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
struct FileStamp
{
    bool known = false;
    qint64 size = 0;
    qint64 changedMs = 0;
    qint64 modifiedMs = 0;
    bool operator==(const FileStamp&) const = default;
};

/// The data files one session has read during its turns, kept decoded while their bytes stay the same.
struct DataFileCache
{
    struct Decoded
    {
        FileStamp stamp;
        QByteArray bytes;
        bool plain = false;
        int fieldCount = 0;
        RecordLines decoded;
    };
    struct Text
    {
        FileStamp stamp;
        QByteArray bytes;
        QStringList lines;
    };
    QHash<QString, Decoded> records;
    QHash<QString, Text> texts;
};

} // namespace Core
