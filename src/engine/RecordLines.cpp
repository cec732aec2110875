/*
 * Reads the record and text files a turn consults, decoding a file again only when its content has
 * changed. readRecordLines and readTextLines each keep a static cache keyed by full path and
 * compare the bytes just read with the stored ones. A record line keeps each field's decoding
 * failure beside it instead of throwing at load. So fieldOf and firstLineWithField1 raise a
 * TurnFailure only when a caller reaches an unreadable field.
 */
#include "RecordLines.h"

#include "TurnFailure.h"
#include "knowledge/RecordCodec.h"
#include "knowledge/RecordFile.h"
#include "knowledge/Windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace Engine {

namespace {

// Decoding a line costs far more than reading the file, and these files are read every turn.
struct DecodedFile
{
    QByteArray bytes;
    bool plain = false;
    int fieldCount = 0;
    RecordLines decoded;
};

struct TextFile
{
    QByteArray bytes;
    QStringList lines;
};

QByteArray readWhole(Turn& turn, const QString& backslashPath, QString& path)
{
    path = turn.useDataFile(backslashPath);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool folderMissing = !QFileInfo(path).absoluteDir().exists();
        // A missing folder is told apart from a missing file, and reportFailure answers the two
        // kinds differently.
        throw TurnFailure(folderMissing ? FailureKind::PathNotFound : FailureKind::FileNotFound, file.errorString());
    }
    return file.readAll();
}

} // namespace

const RecordLines& readRecordLines(Turn& turn, const QString& backslashPath, int fieldCount)
{
    static QHash<QString, DecodedFile> cache;
    QString path;
    QByteArray bytes = readWhole(turn, backslashPath, path);
    // operator[] inserts an empty entry for a new path; its empty lines fail the check below, so
    // it is decoded, and a file with no lines is decoded again on every call.
    DecodedFile& file = cache[path];
    const bool plain = Knowledge::plainRecordFiles();
    if (file.bytes == bytes && file.plain == plain && file.fieldCount == fieldCount && !file.decoded.lines.isEmpty())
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
                line.failures << QString::fromLatin1(error.what());
            }
        }
        // Only lines whose first field decoded are indexed by it; the first line whose first field
        // failed is remembered so that lookups cannot pass over it.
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

qsizetype firstLineWithField1(const RecordLines& file, const QList<QStringView>& values)
{
    qsizetype first = -1;
    for (QStringView value : values) {
        const auto found = file.linesByField1.constFind(value.toString());
        if (found != file.linesByField1.cend() && (first < 0 || found->first() < first))
            first = found->first();
    }
    // fieldOf throws for that line's first field, so a lookup never skips an earlier unreadable
    // line to reach a later match or to report none.
    if (file.firstUnreadable >= 0 && (first < 0 || file.firstUnreadable < first))
        fieldOf(file.lines[file.firstUnreadable], 1); // fails
    return first;
}

qsizetype firstLineWithField1(const RecordLines& file, std::initializer_list<QStringView> values)
{
    return firstLineWithField1(file, QList<QStringView>(values));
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
    QString path;
    QByteArray bytes = readWhole(turn, backslashPath, path);
    TextFile& file = cache[path];
    // A null entry means never read; an empty file is stored as a non-null empty array, which
    // compares equal next time and is not decoded again.
    if (file.bytes.isNull() || file.bytes != bytes) {
        file.lines.clear();
        for (const QByteArray& line : Knowledge::splitLines(bytes))
            file.lines << Knowledge::Windows1250::decode(line);
        file.bytes = bytes.isNull() ? QByteArray("") : std::move(bytes);
    }
    return file.lines;
}

} // namespace Engine
