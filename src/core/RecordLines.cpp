#include "RecordLines.h"

#include "AppPaths.h"
#include "PrivateFiles.h"
#include "TurnFailure.h"
#include "RecordCodec.h"
#include "RecordFile.h"
#include "Windows1250.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace Core {

namespace {

FileStamp stampOf(const DataFileCache::Place& place)
{
#ifdef Q_OS_WIN
    const QFileInfo info(place.path);
    if (!info.isFile())
        return {};
    return {info.size(), info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch() * 1'000'000};
#else
    // One plain status call: the file information classes ask for more and convert the times.
    struct stat status;
    if (::stat(place.native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return {static_cast<qint64>(status.st_size),
            static_cast<qint64>(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec};
#endif
}

// File times are kept in coarse ticks, so a second change within the tick of the first would
// look unchanged: a stamp vouches for the bytes only once the file has rested for two seconds.
bool stampVouches(const FileStamp& stamp, const Clock& clock)
{
    return stamp.size >= 0 && clock.msecsSinceEpoch() - stamp.changedNs / 1'000'000 >= 2000;
}

// Points `place` at the file in `folder`, working the path out only when the folder changed,
// and makes it the turn's current data file. True when it now names another file.
bool locate(Turn& turn, DataFileCache::Place& place, const QString& backslashPath, const QString& folder)
{
    const bool moved = place.path.isEmpty() || place.folder != folder;
    if (moved) {
        place.folder = folder;
        place.relative = relativeDataPath(backslashPath);
        place.path = absoluteDataPath(folder, place.relative);
        place.native = QFile::encodeName(place.path);
    }
    turn.state.currentDataFile = place.relative;
    turn.state.currentDataFolder = place.folder;
    return moved;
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
    DataFileCache::Decoded& file = turn.session.dataFiles.records[backslashPath];
    if (locate(turn, file.place, backslashPath, turn.session.appDir))
        file.trusted = false; // what is kept came from another folder: compare the bytes
    const RecordStorage storage = turn.session.recordStorage;
    const bool plain = storage == RecordStorage::Plain;
    const bool sameReading = file.plain == plain && file.fieldCount == fieldCount && !file.decoded.lines.isEmpty();
    // Decoding costs far more than reading, and these files are read every turn; while the file
    // system says the same of a file, it is not even read.
    const FileStamp stamp = stampOf(file.place);
    if (sameReading && file.trusted && stamp == file.stamp)
        return file.decoded;
    QByteArray bytes = readWhole(file.place.path);
    file.stamp = stamp;
    file.trusted = stampVouches(stamp, turn.services.clock);
    if (sameReading && file.bytes == bytes)
        return file.decoded;

    file.decoded = {};
    std::int16_t key = 0;
    for (QByteArrayView stored : Core::splitLineViews(bytes)) {
        ++key;
        DecodedLine line;
        line.fields.reserve(fieldCount);
        line.failures.reserve(fieldCount);
        for (FieldReading& field : readFields(stored, key, static_cast<std::uint8_t>(fieldCount), storage)) {
            line.fields << std::move(field.text);
            line.failures << std::move(field.failure);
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
    DataFileCache::Text& file = turn.session.dataFiles.texts[backslashPath];
    const bool user = folder == DataFolder::User;
    if (locate(turn, file.place, backslashPath, user ? turn.userFolder() : turn.session.appDir)) {
        file.trusted = false;
        if (user && turn.session.userDir != turn.session.appDir)
            makePrivateFolder(QFileInfo(file.place.path).absolutePath()); // so that the file can be created
    }
    const FileStamp stamp = stampOf(file.place);
    if (!file.bytes.isNull() && file.trusted && stamp == file.stamp)
        return file.lines;
    QByteArray bytes = readWhole(file.place.path);
    file.stamp = stamp;
    file.trusted = stampVouches(stamp, turn.services.clock);
    if (file.bytes.isNull() || file.bytes != bytes) {
        file.lines.clear();
        for (QByteArrayView line : Core::splitLineViews(bytes))
            file.lines << Core::Windows1250::decode(line);
        file.bytes = bytes.isNull() ? QByteArray("") : std::move(bytes);
    }
    return file.lines;
}

} // namespace Core
