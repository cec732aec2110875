#include "RecordLines.h"

#include "TurnFailure.h"
#include "RecordCodec.h"
#include "RecordFile.h"
#include "Windows1250.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace Core {

namespace {

FileStamp stampOf(QFileInfo& info, const QString& path)
{
    if (info.filePath() != path)
        info.setFile(path);
    else
        info.refresh();
    if (!info.isFile())
        return {};
    return {info.size(), info.fileTime(QFileDevice::FileMetadataChangeTime)};
}

// File times are kept in coarse ticks, so a second change within the tick of the first would
// look unchanged: a stamp vouches for the bytes only once the file has rested for two seconds.
bool stampVouches(const FileStamp& stamp)
{
    const QDateTime now = QDateTime::currentDateTime();
    return stamp.size >= 0 && stamp.changed.secsTo(now) >= 2;
}

[[noreturn]] void failOpening(const QString& path, const QString& reason)
{
    const bool folderMissing = !QFileInfo(path).absoluteDir().exists();
    throw TurnFailure(folderMissing ? FailureKind::PathNotFound : FailureKind::FileNotFound, reason);
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failOpening(file.fileName(), file.errorString());
    const QByteArray bytes = file.readAll();
    return bytes.isNull() ? QByteArray("") : bytes;
}

} // namespace

const RecordLines& readRecordLines(Turn& turn, const QString& backslashPath, int fieldCount)
{
    const QString path = turn.useDataFile(backslashPath);
    DataFileCache::Decoded& file = turn.session.dataFiles.records[path];
    const RecordStorage storage = turn.session.recordStorage;
    const bool plain = storage == RecordStorage::Plain;
    const bool sameReading = file.plain == plain && file.fieldCount == fieldCount && !file.decoded.lines.isEmpty();
    // Decoding costs far more than reading, and these files are read every turn; while the file
    // system says the same of a file, it is not even read.
    const FileStamp stamp = stampOf(file.info, path);
    if (sameReading && file.trusted && stamp == file.stamp)
        return file.decoded;
    QByteArray bytes = readWhole(path);
    file.stamp = stamp;
    file.trusted = stampVouches(stamp);
    if (sameReading && file.bytes == bytes)
        return file.decoded;

    file.decoded = {};
    std::int16_t key = 0;
    for (const QByteArray& stored : Core::splitLines(bytes)) {
        ++key;
        DecodedLine line;
        for (int index = 1; index <= fieldCount; ++index) {
            try {
                line.fields << Core::decodeField(stored, key, static_cast<std::uint8_t>(index), storage);
                line.failures << QString();
            } catch (const Core::RecordError& error) {
                line.fields << QString();
                line.failures << QString::fromUtf8(error.what());
            }
        }
        if (line.failures[0].isEmpty())
            file.decoded.linesByField1[line.fields[0]] << file.decoded.lines.size();
        else if (file.decoded.firstUnreadable < 0)
            file.decoded.firstUnreadable = file.decoded.lines.size();
        file.decoded.lines << line;
    }
    file.bytes = std::move(bytes);
    file.plain = plain;
    file.fieldCount = fieldCount;
    return file.decoded;
}

qsizetype firstLineWithField1(const RecordLines& file, const QList<const QString*>& values)
{
    qsizetype first = -1;
    for (const QString* value : values) {
        const auto found = file.linesByField1.constFind(*value);
        if (found != file.linesByField1.cend() && (first < 0 || found->first() < first))
            first = found->first();
    }
    if (file.firstUnreadable >= 0 && (first < 0 || file.firstUnreadable < first))
        fieldOf(file.lines[file.firstUnreadable], 1); // fails
    return first;
}


const QString& fieldOf(const DecodedLine& line, int index)
{
    if (!line.failures[index - 1].isEmpty())
        throw TurnFailure(FailureKind::Other, line.failures[index - 1]);
    return line.fields[index - 1];
}

void failPastEnd()
{
    throw TurnFailure(FailureKind::PastEndOfFile, u"Input past end of file"_s);
}

const QStringList& readTextLines(Turn& turn, const QString& backslashPath, DataFolder folder)
{
    const QString path =
        folder == DataFolder::User ? turn.useUserFile(backslashPath) : turn.useDataFile(backslashPath);
    DataFileCache::Text& file = turn.session.dataFiles.texts[path];
    const FileStamp stamp = stampOf(file.info, path);
    if (!file.bytes.isNull() && file.trusted && stamp == file.stamp)
        return file.lines;
    QByteArray bytes = readWhole(path);
    file.stamp = stamp;
    file.trusted = stampVouches(stamp);
    if (file.bytes.isNull() || file.bytes != bytes) {
        file.lines.clear();
        for (const QByteArray& line : Core::splitLines(bytes))
            file.lines << Core::Windows1250::decode(line);
        file.bytes = bytes.isNull() ? QByteArray("") : std::move(bytes);
    }
    return file.lines;
}

} // namespace Core
