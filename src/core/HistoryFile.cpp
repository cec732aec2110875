#include "HistoryFile.h"

#include "SafeFiles.h"

#include <QFile>

namespace Core {

namespace {

constexpr QByteArrayView kOldFormatMark = "_HiStOrY_V2_";

// "\040" and "\\" as the older format wrote blanks and backslashes.
QByteArray unescapeOld(const QByteArray& line)
{
    QByteArray plain;
    plain.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' && i + 3 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '3' &&
            line[i + 2] >= '0' && line[i + 2] <= '7' && line[i + 3] >= '0' && line[i + 3] <= '7') {
            plain += static_cast<char>((line[i + 1] - '0') * 64 + (line[i + 2] - '0') * 8 + (line[i + 3] - '0'));
            i += 3;
        } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '\\') {
            plain += '\\';
            ++i;
        } else {
            plain += c;
        }
    }
    return plain;
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QList<QByteArray> parseHistory(const QByteArray& content)
{
    QList<QByteArray> lines = content.split('\n');
    const bool old = !lines.isEmpty() && lines.first() == kOldFormatMark;
    if (old)
        lines.removeFirst();
    QList<QByteArray> history;
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (old)
            line = unescapeOld(line);
        // A line the file cannot hold as one line is no sentence that was typed.
        if (!line.trimmed().isEmpty() && !line.contains('\n') && !line.contains('\r'))
            history.append(line);
    }
    return history;
}

QByteArray historyWithLine(QList<QByteArray> history, const QByteArray& line, qsizetype limit)
{
    // The older format's mark as the first line would make the file read as that format.
    history.removeAll(kOldFormatMark.toByteArray());
    if ((history.isEmpty() || history.last() != line) && line != kOldFormatMark)
        history.append(line);
    if (history.size() > limit)
        history.remove(0, history.size() - limit);
    QByteArray content;
    for (const QByteArray& kept : history)
        content += kept + '\n';
    return content;
}

QString saveHistoryLine(const QString& path, const QByteArray& line, qsizetype limit)
{
    // The file as it is now: another session's sentences saved meanwhile stay.
    return saveWholeFile(path, historyWithLine(parseHistory(readWhole(path)), line, limit));
}

QList<QByteArray> readHistory(const QString& path)
{
    return parseHistory(readWhole(path));
}

} // namespace Core
