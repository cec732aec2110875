#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace Core {

/// A voice that reads text aloud. The programs use the system's speech engine; tests a fake.
class Speech
{
public:
    virtual ~Speech() = default;

    /// Empty when a Czech voice can speak; otherwise what to install, in Czech.
    virtual QString unavailableReason() const = 0;
    /// The Czech voices by name; the first is the default.
    virtual QStringList voices() const = 0;
    virtual void setVoice(const QString& name) = 0;
    /// From -1 (slowest) through 0 (normal) to 1 (fastest).
    virtual void setRate(double rate) = 0;
    /// Starts reading `text`, ending whatever was being read.
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    virtual bool speaking() const = 0;
    /// Called once a text has been read to its end (not when it was stopped).
    virtual void setFinishedHandler(std::function<void()> handler) = 0;
};

/// No voice at all, with the reason.
class SilentSpeech final : public Speech
{
public:
    explicit SilentSpeech(QString reason) : m_reason(std::move(reason)) {}
    QString unavailableReason() const override { return m_reason; }
    QStringList voices() const override { return {}; }
    void setVoice(const QString&) override {}
    void setRate(double) override {}
    void say(const QString&) override {}
    void stop() override {}
    bool speaking() const override { return false; }
    void setFinishedHandler(std::function<void()>) override {}

private:
    QString m_reason;
};

/// Decides what is read aloud: each answer as it appears, cut short when the user types, except
/// the answer with the crisis lines, which is read slower and always whole.
class AnswerReader
{
public:
    /// How much slower the crisis answer is read than the chosen rate.
    static constexpr double kCalmer = 0.3;

    explicit AnswerReader(Speech& speech);

    Speech& speech() { return m_speech; }
    bool available() const { return m_speech.unavailableReason().isEmpty(); }
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    /// The chosen rate, -1 … 1.
    void setRate(double rate);
    double rate() const { return m_rate; }

    /// A new answer stands in full.
    void answer(const QString& text);
    /// The user pressed a key in the input line.
    void userTyped();

    /// The answer that gives the helplines for a person in crisis.
    static bool isCrisisAnswer(const QString& text);

private:
    void finished();

    Speech& m_speech;
    bool m_enabled = false;
    double m_rate = 0;
    bool m_calm = false;    // the crisis answer is being read
    QString m_afterCalm;    // an answer that came meanwhile, read next
};

} // namespace Core
