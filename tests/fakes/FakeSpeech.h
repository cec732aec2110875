#pragma once

#include "core/Speech.h"

/// A voice that records what it was asked to do; `finish()` plays the end of the text.
class FakeSpeech final : public Core::Speech
{
public:
    QString reason;          // set: no voice
    QStringList said;        // every text given to say()
    QList<double> rates;     // the rate each text was read at
    int stops = 0;
    double rate = 0;
    QString voice;
    bool busy = false;

    QString unavailableReason() const override { return reason; }
    QStringList voices() const override { return {QStringLiteral("Czech"), QStringLiteral("Czech+Adam")}; }
    void setVoice(const QString& name) override { voice = name; }
    void setRate(double r) override { rate = r; }
    void say(const QString& text) override
    {
        said << text;
        rates << rate;
        busy = true;
    }
    void stop() override
    {
        ++stops;
        busy = false;
    }
    bool speaking() const override { return busy; }
    void setFinishedHandler(std::function<void()> handler) override { m_finished = std::move(handler); }

    void finish()
    {
        busy = false;
        if (m_finished)
            m_finished();
    }

private:
    std::function<void()> m_finished;
};
