#pragma once

#include "core/Services.h"
#include "core/Speech.h"

#include <QCoreApplication>

#include <memory>

namespace Speech {

/// A frontend that also reads each answer aloud: the terminal's, which has no input line to
/// watch, so a new sentence is what stops the reading.
class SpeakingFrontend final : public Core::Frontend
{
public:
    SpeakingFrontend(Core::Frontend& inner, std::unique_ptr<Core::Speech> speech)
        : m_inner(inner), m_speech(std::move(speech)), m_reader(*m_speech)
    {
        m_reader.setEnabled(true);
    }

    Core::AnswerReader& reader() { return m_reader; }

    Core::Reply messageBox(const QString& text, const QString& title, Core::Buttons buttons) override
    {
        return m_inner.messageBox(text, title, buttons);
    }
    void pause(double seconds, bool processEvents) override { m_inner.pause(seconds, processEvents); }
    void setLocked(bool locked) override { m_inner.setLocked(locked); }
    void scrollHistory(const QString& sentence, bool animations) override
    {
        // The engine reports through events, which the line editor does not run while it waits.
        QCoreApplication::processEvents();
        m_reader.userTyped();
        m_inner.scrollHistory(sentence, animations);
    }
    void layoutHistory(bool afterPresenting) override { m_inner.layoutHistory(afterPresenting); }
    void setAnswerVisible(bool visible) override { m_inner.setAnswerVisible(visible); }
    void setAnswerText(const QString& text) override { m_inner.setAnswerText(text); }
    void setAnswerColor(Core::Rgb color) override { m_inner.setAnswerColor(color); }
    void answerPresented(const QString& text) override
    {
        m_inner.answerPresented(text);
        QCoreApplication::processEvents();
        m_reader.answer(text);
    }
    void clearInput() override { m_inner.clearInput(); }
    void setInputMask(bool masked) override { m_inner.setInputMask(masked); }
    void showMood(const QString& label) override { m_inner.showMood(label); }
    void showDiagnostics(const QString& tag, const QString& moodNumbers) override
    {
        m_inner.showDiagnostics(tag, moodNumbers);
    }

private:
    Core::Frontend& m_inner;
    std::unique_ptr<Core::Speech> m_speech;
    Core::AnswerReader m_reader;
};

/// The terminal's frontend that reads aloud in the voice and at the rate the settings name; null,
/// with the reason in `why`, when no Czech voice can speak.
std::unique_ptr<Core::Frontend> readingAloud(Core::Frontend& inner, Core::SettingsStore& settings, QString& why);

} // namespace Speech
