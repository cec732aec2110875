#pragma once

#include <QString>

#include <functional>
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

struct Turn;

/// The message about a data file that cannot be read: "Nemohl být otevřen soubor:'…'…".
QString fileMessage(const QString& path);

/// The turn's failure handler: a file message in a box or as the answer, or the box about an
/// unexpected failure. True when the questionnaire must take over (a data file ended too early
/// outside a launch).
bool reportFailure(Turn& turn, const TurnFailure& failure);

/// Runs `body` and reports what it throws with reportFailure; returns what that returned,
/// false when nothing failed. The program's own ends are no failures and pass through.
bool runReportingFailures(Turn& turn, const std::function<void()>& body);

} // namespace Core
