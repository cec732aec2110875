#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

/// The input line of a terminal: the arrow keys edit it and recall earlier sentences, and the
/// sentences are kept in a history file between runs.
class LineEditor
{
public:
    /// `historyFile` empty: the history lasts only this run.
    explicit LineEditor(const QString& historyFile);

    /// One line typed after `prompt`; nothing at the end of input.
    std::optional<QString> readLine(const QString& prompt);

private:
    void save(const QByteArray& line);

    QString m_historyFile;
    bool m_saveFailed = false; // said once, not after every line
};
