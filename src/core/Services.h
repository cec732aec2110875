#pragma once

#include "Platform.h"
#include "SettingsStore.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QString>

#include <array>
#include <cstdint>

namespace Core {

struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

enum class Buttons { Ok, YesNo };
enum class Reply { Ok, Yes, No };

/// What the window does for a turn; the desktop shell and the terminal each implement it.
class Frontend
{
public:
    virtual ~Frontend() = default;

    /// A modal message box; an empty title means the default one.
    virtual Reply messageBox(const QString& text, const QString& title, Buttons buttons) = 0;
    /// Waits at least `seconds`, letting window events run when asked.
    virtual void pause(double seconds, bool processEvents) = 0;
    /// Disables (or enables again) the input line and the menus for the turn.
    virtual void setLocked(bool locked) = 0;
    /// Moves the history panel down by one exchange and shows `sentence` on top.
    virtual void scrollHistory(const QString& sentence, bool animations) = 0;
    virtual void layoutHistory(bool afterPresenting) = 0;
    virtual void setAnswerVisible(bool visible) = 0;
    /// The text the answer line shows right now (typing calls this once a character).
    virtual void setAnswerText(const QString& text) = 0;
    virtual void setAnswerColor(Rgb color) = 0;
    /// The answer is fully shown.
    virtual void answerPresented(const QString& text) = 0;
    virtual void clearInput() = 0;
    virtual void setInputMask(bool masked) = 0;
    virtual void showMood(const QString& label) = 0;
    /// The hidden diagnostic labels: the answer tag and the mood numbers.
    virtual void showDiagnostics(const QString& tag, const QString& moodNumbers) = 0;
};

/// Local date and time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    /// The real time, by which the age of a file is told.
    virtual qint64 msecsSinceEpoch() const { return QDateTime::currentMSecsSinceEpoch(); }
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    void set(QDateTime at) { m_at = std::move(at); }
    /// The files age by `ms` more than the real time says; the conversation's time stays.
    qint64 msecsSinceEpoch() const override { return Clock::msecsSinceEpoch() + m_filesAgedMs; }
    void ageFiles(qint64 ms) { m_filesAgedMs += ms; }

private:
    QDateTime m_at;
    qint64 m_filesAgedMs = 0;
};

/// One uniform random source, seeded once: re-seeding within a turn would repeat draws. Qt's
/// generator draws the same numbers from a seed with every compiler and standard library.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_engine(seedWords(seed).data(), 2) {}
    virtual ~Random() = default;
    /// A whole number from 1 to n, each equally likely.
    virtual int draw(int n) { return 1 + static_cast<int>(m_engine.bounded(static_cast<quint32>(n))); }

private:
    static std::array<quint32, 2> seedWords(std::uint64_t seed)
    {
        return {static_cast<quint32>(seed), static_cast<quint32>(seed >> 32)};
    }

    QRandomGenerator m_engine;
};

struct Services
{
    Frontend& frontend;
    Core::Platform& platform;
    Clock& clock;
    Random& random;
    SettingsStore& settings;
};

} // namespace Core
