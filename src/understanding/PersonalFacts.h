#pragma once

#include "core/Turn.h"

#include <QList>
#include <QString>

namespace Understanding {

/// What the user told about themselves, one fact a line ("key<TAB>value"), in a file of the user's
/// own beside the supplement file. Rewritten whole and atomically on every change.
class PersonalFacts
{
public:
    static QString pathFor(const QString& appDir);
    /// Reads the file; a missing file is an empty memory.
    static PersonalFacts read(const QString& path);
    /// Writes the file atomically; returns an error text.
    QString write(const QString& path) const;

    QString value(const QString& key) const;
    QStringList values(const QString& key) const;
    /// Facts whose key begins with `prefix`, in the order they were told.
    QList<std::pair<QString, QString>> withPrefix(const QString& prefix) const;
    void set(const QString& key, const QString& value);
    void add(const QString& key, const QString& value);
    /// Removes the key, or only this value of it; true when anything went.
    bool remove(const QString& key, const QString& value = {});
    bool isEmpty() const { return m_facts.isEmpty(); }

private:
    QList<std::pair<QString, QString>> m_facts;
};

/// A question about what the user told ("Kde bydlím?", "Co o mně víš?"); true when it answered.
bool answerPersonalQuestion(Core::Turn& turn);

/// A statement about the user: stored at once. A change of a fact already known is noticed and
/// answered (Settled); otherwise the acknowledgement waits for `acknowledgeStatement`.
Core::Outcome takePersonalStatement(Core::Turn& turn);

/// The acknowledgement of a statement taken before the stages; true when it answered.
bool acknowledgeStatement(Core::Turn& turn);

/// "Zapomeň, že …"; true when it answered.
bool answerForget(Core::Turn& turn);

} // namespace Understanding
