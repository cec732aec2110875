#include "RecordLines.h"

#include "TurnFailure.h"
#include "RecordCodec.h"
#include "RecordFile.h"
#include "Windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace Engine {

namespace {

// Decoding a line costs far more than reading the file, and these files are read every turn.
// What the file system says of a file: while it says the same, the file holds the same bytes.
// A file changed less than two seconds before it was read is always read again: the change
// times are kept in coarse ticks, so a second change within the same tick would look unchanged.
struct FileStamp
{
    bool known = false;
    qint64 device = 0, inode = 0, size = 0, changedSec = 0, changedNsec = 0, modifiedSec = 0, modifiedNsec = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
    FileStamp stamp;
#ifdef Q_OS_UNIX
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec - st.st_ctim.tv_sec < 2 || now.tv_sec - st.st_mtim.tv_sec < 2)
        return stamp; // too fresh to vouch for the bytes
    stamp = {true, qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size), qint64(st.st_ctim.tv_sec),
             qint64(st.st_ctim.tv_nsec), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
#else
    Q_UNUSED(path);
#endif
    return stamp;
}

struct DecodedFile
{
    FileStamp stamp;
    QByteArray bytes;
    bool plain = false;
    int fieldCount = 0;
    RecordLines decoded;
};

struct TextFile
{
    FileStamp stamp;
    QByteArray bytes;
    QStringList lines;
};

[[noreturn]] void failOpening(const QString& path, const QString& reason)
{
    const bool folderMissing = !QFileInfo(path).absoluteDir().exists();
    throw TurnFailure(folderMissing ? FailureKind::PathNotFound : FailureKind::FileNotFound, reason);
}

QByteArray readWhole(Turn& turn, const QString& backslashPath, QString& path)
{
    path = turn.useDataFile(backslashPath);
#ifdef Q_OS_UNIX
    // Three system calls: these files are read at every turn.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        failOpening(path, QString::fromLocal8Bit(std::strerror(errno)));
    QByteArray bytes;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const bool failed = n < 0;
            ::close(fd);
            if (failed)
                failOpening(path, QString::fromLocal8Bit(std::strerror(errno)));
            return bytes.isNull() ? QByteArray("") : bytes;
        }
        bytes.append(buffer, n);
    }
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failOpening(path, file.errorString());
    return file.readAll();
#endif
}

} // namespace

const RecordLines& readRecordLines(Turn& turn, const QString& backslashPath, int fieldCount)
{
    static QHash<QString, DecodedFile> cache;
    const QString path = turn.useDataFile(backslashPath);
    DecodedFile& file = cache[path];
    const bool plain = Knowledge::plainRecordFiles();
    const bool sameReading = file.plain == plain && file.fieldCount == fieldCount && !file.decoded.lines.isEmpty();
    const FileStamp stamp = stampOf(path);
    if (sameReading && stamp.known && stamp == file.stamp)
        return file.decoded;
    QString unused;
    QByteArray bytes = readWhole(turn, backslashPath, unused);
    file.stamp = stamp;
    if (sameReading && file.bytes == bytes)
        return file.decoded;

    file.decoded = {};
    std::int16_t key = 0;
    for (const QByteArray& stored : Knowledge::splitLines(bytes)) {
        ++key;
        DecodedLine line;
        for (int index = 1; index <= fieldCount; ++index) {
            try {
                line.fields << Knowledge::decodeField(stored, key, static_cast<std::uint8_t>(index));
                line.failures << QString();
            } catch (const Knowledge::RecordError& error) {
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

const QStringList& readTextLines(Turn& turn, const QString& backslashPath)
{
    static QHash<QString, TextFile> cache;
    const QString path = turn.useDataFile(backslashPath);
    TextFile& file = cache[path];
    const FileStamp stamp = stampOf(path);
    if (!file.bytes.isNull() && stamp.known && stamp == file.stamp)
        return file.lines;
    QString unused;
    QByteArray bytes = readWhole(turn, backslashPath, unused);
    file.stamp = stamp;
    if (file.bytes.isNull() || file.bytes != bytes) {
        file.lines.clear();
        for (const QByteArray& line : Knowledge::splitLines(bytes))
            file.lines << Knowledge::Windows1250::decode(line);
        file.bytes = bytes.isNull() ? QByteArray("") : std::move(bytes);
    }
    return file.lines;
}

} // namespace Engine
