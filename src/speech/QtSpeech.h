#pragma once

#include "core/Speech.h"

#include <QObject>

#include <memory>

namespace Speech {

/// Reads aloud through Qt's speech engine (speech-dispatcher) in a Czech voice.
class QtSpeech final : public QObject, public Core::Speech
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtSpeech)

public:
    explicit QtSpeech(QObject* parent = nullptr);
    ~QtSpeech() override;

    QString unavailableReason() const override { return m_reason; }
    QStringList voices() const override;
    void setVoice(const QString& name) override;
    void setRate(double rate) override;
    void say(const QString& text) override;
    void stop() override;
    bool speaking() const override;
    void setFinishedHandler(std::function<void()> handler) override { m_finished = std::move(handler); }

    /// Starts the engine (at the first text to read or the first look at the voices); false, with
    /// the reason, when there is no Czech voice.
    bool start();

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    QString m_reason;
    std::function<void()> m_finished;
};

/// What to install for a Czech voice, as the menu's tooltip says it.
QString installHint();

} // namespace Speech
