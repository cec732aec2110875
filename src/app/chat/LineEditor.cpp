#include "LineEditor.h"

#include "core/ConsoleText.h"
#include "core/PrivateFiles.h"
#include "core/SafeFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <editline/readline.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kHistoryLength = 500;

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
    const bool old = !lines.isEmpty() && lines.first() == "_HiStOrY_V2_";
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
    if (history.isEmpty() || history.last() != line)
        history.append(line);
    if (history.size() > limit)
        history.remove(0, history.size() - limit);
    QByteArray content;
    for (const QByteArray& kept : history)
        content += kept + '\n';
    return content;
}

LineEditor::LineEditor(const QString& historyFile) : m_historyFile(historyFile)
{
    using_history();
    stifle_history(kHistoryLength);
    if (m_historyFile.isEmpty())
        return;
    Core::makePrivateFolder(QFileInfo(historyFile).absolutePath());
    Core::removeLeftoverCopies(m_historyFile);
    for (const QByteArray& line : parseHistory(readWhole(m_historyFile))) // a first run has none yet
        add_history(line.constData());
}

std::optional<QString> LineEditor::readLine(const QString& prompt)
{
    const QByteArray promptBytes = prompt.toUtf8();
    char* typed = readline(promptBytes.constData());
    if (!typed)
        return std::nullopt;
    QByteArray bytes(typed);
    std::free(typed);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    // A sentence said twice in a row is recalled once.
    const HIST_ENTRY* last = history_length > 0 ? history_get(history_base + history_length - 1) : nullptr;
    if (!bytes.trimmed().isEmpty() && !(last && bytes == last->line)) {
        add_history(bytes.constData());
        // Saved at once, so a closed terminal loses nothing.
        save(bytes);
    }
    return QString::fromUtf8(bytes); // invalid bytes become U+FFFD
}

// The file as it is now, with this line added: another session's sentences saved meanwhile stay.
void LineEditor::save(const QByteArray& line)
{
    if (m_historyFile.isEmpty() || line.contains('\n') || line.contains('\r'))
        return;
    const QByteArray content = historyWithLine(parseHistory(readWhole(m_historyFile)), line, kHistoryLength);
    const QString reason = Core::saveWholeFile(m_historyFile, content);
    if (!reason.isEmpty() && !m_saveFailed) {
        m_saveFailed = true;
        Core::writeUtf8(stderr, u"\n"_s + Core::cannotWriteMessage(m_historyFile, reason) + u"\n"_s);
    }
}
