#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

/// The lines of the history file, oldest first: one typed sentence a line (UTF-8). A file in
/// the line editor's own older format ("_HiStOrY_V2_" first, blanks written as "\040") reads too.
QList<QByteArray> parseHistory(const QByteArray& content);

/// `history` with `line` added at its end (unless it repeats the last one), the oldest dropped
/// beyond `limit`, as the file's content.
QByteArray historyWithLine(QList<QByteArray> history, const QByteArray& line, qsizetype limit);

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
