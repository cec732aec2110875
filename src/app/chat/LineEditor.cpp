#include "LineEditor.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <editline/readline.h>

namespace {

constexpr int kHistoryLength = 500;

} // namespace

LineEditor::LineEditor(const QString& historyFile) : m_historyFile(QFile::encodeName(historyFile))
{
    using_history();
    stifle_history(kHistoryLength);
    if (m_historyFile.isEmpty())
        return;
    QDir().mkpath(QFileInfo(historyFile).absolutePath());
    read_history(m_historyFile.constData()); // a first run has none yet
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
        if (!m_historyFile.isEmpty())
            write_history(m_historyFile.constData());
    }
    return QString::fromUtf8(bytes); // invalid bytes become U+FFFD
}
