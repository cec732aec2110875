/*
 * Reads a record file one line at a time within a turn, keeping the last line and its number so
 * that its fields can be decoded on demand, and splits whole file contents into lines. The reader
 * counts lines from 1, and that count is the key under which each line is unscrambled. Open
 * failures and decoding errors both leave as TurnFailure kinds, so a caller only ever handles turn
 * failures.
 */
#include "RecordFile.h"

#include "RecordCodec.h"
#include "Turn.h"
#include "TurnFailure.h"

#include <QDir>
#include <QFileInfo>

namespace Core {

RecordFileReader::RecordFileReader(Core::Turn& turn, const QString& backslashPath)
    : m_file(turn.useDataFile(backslashPath)), m_storage(turn.session.recordStorage)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        // The kind depends on whether the file's folder exists, so a missing folder reports
        // PathNotFound and a missing file in an existing folder reports FileNotFound.
        const bool folderMissing = !QFileInfo(m_file.fileName()).absoluteDir().exists();
        throw Core::TurnFailure(folderMissing ? Core::FailureKind::PathNotFound
                                                : Core::FailureKind::FileNotFound,
                                  m_file.errorString());
    }
}

bool RecordFileReader::atEnd() const
{
    return m_file.atEnd();
}

const QByteArray& RecordFileReader::readLine()
{
    // Checked before reading, so a read past the last line fails the turn rather than returning an
    // empty line.
    if (m_file.atEnd())
        throw Core::TurnFailure(Core::FailureKind::PastEndOfFile, QStringLiteral("Input past end of file"));
    m_line = m_file.readLine();
    // LF is stripped first and CR second, so lines ending in CR LF and in LF alone both come out
    // bare.
    if (m_line.endsWith('\n'))
        m_line.chop(1);
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    // The key is the line's number counted from 1: the first line read gets key 1, which matches
    // the numbering readRecordLines uses.
    ++m_key;
    return m_line;
}

QString RecordFileReader::field(std::uint8_t index) const
{
    try {
        // Decodes m_line, the line read last; the RecordError of a malformed line becomes a
        // TurnFailure of kind Other with the same text.
        return decodeField(m_line, m_key, index, m_storage);
    } catch (const RecordError& error) {
        throw Core::TurnFailure(Core::FailureKind::Other, QString::fromUtf8(error.what()));
    }
}

QList<QByteArrayView> splitLineViews(QByteArrayView content)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        // The next line starts after the LF; a last line without LF runs to the end of the
        // content, and empty content gives no lines.
        const qsizetype next = end < 0 ? content.size() : end + 1;
        if (end < 0)
            end = content.size();
        QByteArrayView line = content.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
        start = next;
    }
    return lines;
}

QList<QByteArray> splitLines(const QByteArray& content)
{
    QList<QByteArray> lines;
    for (QByteArrayView line : splitLineViews(content))
        lines.append(line.toByteArray());
    return lines;
}

} // namespace Core
