/*
 * Wraps editline's global history for one terminal input line. The constructor caps the history at
 * 500 entries and loads it from the history file. readLine records each new non-blank sentence,
 * and save appends it to the file at once. The history lives in the library's global state, so
 * every LineEditor shares it.
 */
#include "LineEditor.h"

#include "core/ConsoleText.h"
#include "core/HistoryFile.h"
#include "core/PrivateFiles.h"
#include "core/SafeFiles.h"

#include <QFileInfo>

#include <cstdlib>
#include <editline/readline.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kHistoryLength = 500;

} // namespace

LineEditor::LineEditor(const QString& historyFile) : m_historyFile(historyFile)
{
    // using_history comes before any other history call. stifle_history caps the history in memory
    // at the same length the file is saved with.
    using_history();
    stifle_history(kHistoryLength);
    if (m_historyFile.isEmpty())
        return;
    Core::makePrivateFolder(QFileInfo(historyFile).absolutePath());
    Core::removeLeftoverCopies(m_historyFile);
    for (const QByteArray& line : Core::readHistory(m_historyFile)) // a first run has none yet
        add_history(line.constData());
}

std::optional<QString> LineEditor::readLine(const QString& prompt)
{
    const QByteArray promptBytes = prompt.toUtf8();
    // readline returns a malloc'd string, so it is freed right after the copy. Null means the end
    // of input.
    char* typed = readline(promptBytes.constData());
    if (!typed)
        return std::nullopt;
    QByteArray bytes(typed);
    std::free(typed);
    // Drops a CR left over from CR LF input, so it never reaches the history or the file.
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    // A sentence said twice in a row is recalled once.
    const HIST_ENTRY* last = history_length > 0 ? history_get(history_base + history_length - 1) : nullptr;
    // Blank lines are still returned but never recorded.
    if (!bytes.trimmed().isEmpty() && !(last && bytes == last->line)) {
        add_history(bytes.constData());
        // Saved at once, so a closed terminal loses nothing.
        save(bytes);
    }
    return QString::fromUtf8(bytes); // invalid bytes become U+FFFD
}

void LineEditor::save(const QByteArray& line)
{
    // Lines that hold a CR or LF are kept out of the file, and nothing is saved when there is no
    // file.
    if (m_historyFile.isEmpty() || line.contains('\n') || line.contains('\r'))
        return;
    const QString reason = Core::saveHistoryLine(m_historyFile, line, kHistoryLength);
    // Only the first failure is reported on stderr.
    if (!reason.isEmpty() && !m_saveFailed) {
        m_saveFailed = true;
        Core::writeUtf8(stderr, u"\n"_s + Core::cannotWriteMessage(m_historyFile, reason) + u"\n"_s);
    }
}
