#pragma once

#include "core/Turn.h"

#include <QList>
#include <QString>

namespace Personality {

/// One fact of the supplement file "doplnky.dbf": three lines as the user typed them.
struct Fact
{
    QString subject;
    QString verb;
    QString complement;
};

/// The facts of the supplement file, read line by line as the turn reads them.
class SupplementReader
{
public:
    /// Opens "doplnky.dbf" for reading; a missing file fails the turn.
    explicit SupplementReader(Core::Turn& turn);

    bool atEnd() const { return m_next >= m_lines.size(); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    /// The next fact; a fact cut short by the end of the file fails the turn (past the end).
    Fact next();

private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

/// Creates "doplnky.dbf" when missing, leaving an existing file untouched.
void touchSupplementFile(Core::Turn& turn);

/// Appends one fact as three CR LF lines in one write, flushed, so that a crash never leaves
/// part of a fact behind; a failed write is undone and fails the turn with a Czech reason.
void appendFact(Core::Turn& turn, const Fact& fact);

/// Cuts a fact that a crash or a full disk left unfinished off the end of the supplement file,
/// keeping every whole fact. Returns an error text, empty when nothing went wrong.
QString dropPartialFact(const QString& path);

} // namespace Personality
