#pragma once

#include <QString>

#include <stdexcept>

namespace Core {

/// The kinds of failure a turn tells apart; the handler answers each in its own way.
enum class FailureKind {
    DivisionByZero, // 11
    BadFileName,    // 52
    FileNotFound,   // 53
    PastEndOfFile,  // 62
    PathNotFound,   // 76
    Other,
};

/// Thrown by any step of a turn; caught by the turn's failure handler.
class TurnFailure : public std::runtime_error
{
public:
    TurnFailure(FailureKind kind, const QString& description = {})
        : std::runtime_error(description.toStdString()), m_kind(kind), m_description(description)
    {
    }
    FailureKind kind() const { return m_kind; }
    const QString& description() const { return m_description; }

private:
    FailureKind m_kind;
    QString m_description;
};

} // namespace Core
