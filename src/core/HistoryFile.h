#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Core {

/// The lines of the history file, oldest first: one typed sentence a line (UTF-8). A file in
/// the line editor's own older format ("_HiStOrY_V2_" first, blanks written as "\040") reads too.
QList<QByteArray> parseHistory(const QByteArray& content);

/// `history` with `line` added at its end (unless it repeats the last one), the oldest dropped
/// beyond `limit`, as the file's content.
QByteArray historyWithLine(QList<QByteArray> history, const QByteArray& line, qsizetype limit);

/// The history file read; nothing when it is missing or unreadable.
QList<QByteArray> readHistory(const QString& path);

/// `line` added to the history file through the verified whole-file save; empty when saved,
/// otherwise the reason.
QString saveHistoryLine(const QString& path, const QByteArray& line, qsizetype limit);

} // namespace Core
