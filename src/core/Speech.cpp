/*
 * Reads answers aloud through a Speech, with the crisis answer read slower and never cut short.
 * m_calm marks that the crisis answer is playing; an answer arriving meanwhile waits in
 * m_afterCalm. The finished handler set in the constructor restores the chosen rate and then reads
 * the waiting answer.
 */
#include "Speech.h"

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Core {

AnswerReader::AnswerReader(Speech& speech) : m_speech(speech)
{
    m_speech.setFinishedHandler([this] { finished(); });
}

void AnswerReader::setEnabled(bool enabled)
{
    // Enabling is refused when no voice can speak; disabling does not stop a crisis answer being
    // read.
    m_enabled = enabled && available();
    if (!m_enabled && !m_calm)
        m_speech.stop();
}

void AnswerReader::setRate(double rate)
{
    m_rate = std::clamp(rate, -1.0, 1.0);
    if (!m_calm)
        m_speech.setRate(m_rate);
}

bool AnswerReader::isCrisisAnswer(const QString& text)
{
    return text.contains(u"116 111"_s) || text.contains(u"116 123"_s);
}

void AnswerReader::answer(const QString& text)
{
    if (!m_enabled || text.trimmed().isEmpty())
        return;
    const bool crisis = isCrisisAnswer(text);
    // The helplines are never cut short: a later answer waits for them.
    if (m_calm && m_speech.speaking()) {
        m_afterCalm = text;
        return;
    }
    m_calm = crisis;
    m_afterCalm.clear();
    // E.g. a chosen rate of 0.2 reads the crisis answer at -0.1; at -0.9 it stops at -1.
    m_speech.setRate(crisis ? std::max(-1.0, m_rate - kCalmer) : m_rate);
    m_speech.say(text);
}

void AnswerReader::userTyped()
{
    if (m_calm && m_speech.speaking())
        return;
    m_afterCalm.clear();
    if (m_speech.speaking())
        m_speech.stop();
}

void AnswerReader::finished()
{
    if (!m_calm)
        return;
    m_calm = false;
    m_speech.setRate(m_rate);
    if (!m_afterCalm.isEmpty()) {
        const QString next = std::exchange(m_afterCalm, QString());
        if (m_enabled)
            m_speech.say(next);
    }
}

} // namespace Core
