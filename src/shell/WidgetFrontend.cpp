/*
 * Connects the conversation core to the main window by forwarding each Frontend call to the
 * window's controls. The window-facing calls do nothing when no window is set or it has been
 * destroyed, because it is held through a QPointer. Pauses and message boxes are the points where
 * control returns to the event loop, so both check the abandoned flag and throw TurnAborted if the
 * window was closed meanwhile. Two flags track answer presentation: m_presenting runs from
 * layoutHistory to the next setAnswerText, and m_spoken gives the reader each answer once until
 * answerPresented clears it.
 */
#include "WidgetFrontend.h"

#include "MainWindow.h"
#include "MessageBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

void waitFor(double seconds, bool processEvents)
{
    // A steady clock: a pause that spans midnight or a clock change still ends on time.
    QElapsedTimer timer;
    timer.start();
    // Rounded to whole milliseconds, so 0.015 seconds gives 15. Zero or negative seconds give a
    // total that the loop condition already meets, so the body runs once.
    const qint64 total = static_cast<qint64>(seconds * 1000.0 + 0.5);
    do {
        const qint64 left = total - timer.elapsed();
        if (processEvents) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (left > 0) {
                // A nested event loop waits out the remaining time while still delivering events.
                // The outer condition repeats the wait if it returned before the total elapsed.
                QEventLoop loop;
                QTimer::singleShot(std::chrono::milliseconds(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
                loop.exec();
            }
        } else {
            // Still painted, but no key or click can reach the window meanwhile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (left > 0)
                QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 10)));
        }
    } while (timer.elapsed() < total);
}

WidgetFrontend::WidgetFrontend(Core::Session& session)
    : m_session(session)
{
}

void WidgetFrontend::setWindow(MainWindow* window)
{
    m_window = window;
}

void WidgetFrontend::throwIfAbandoned() const
{
    if (m_abandoned)
        throw TurnAborted{};
}

Core::Reply WidgetFrontend::messageBox(const QString& text, const QString& title, Core::Buttons buttons)
{
    const BoxReply reply = Shell::messageBox(m_window, text, title,
                                             buttons == Core::Buttons::YesNo ? BoxButtons::YesNo : BoxButtons::Ok);
    // Checked after the box returns, so closing the window while the box was open ends the turn
    // instead of acting on the reply.
    throwIfAbandoned();
    switch (reply) {
    case BoxReply::Yes:
        return Core::Reply::Yes;
    case BoxReply::No:
    // Cancel is treated as No.
    case BoxReply::Cancel:
        return Core::Reply::No;
    case BoxReply::Ok:
        break;
    }
    return Core::Reply::Ok;
}

void WidgetFrontend::pause(double seconds, bool processEvents)
{
    // Checked on both sides of the wait. A turn abandoned before the pause never waits, and one
    // abandoned during it stops as soon as the wait returns. A waiter set by setWaiter takes the
    // place of waitFor.
    throwIfAbandoned();
    if (m_waiter)
        m_waiter(seconds, processEvents);
    else
        waitFor(seconds, processEvents);
    throwIfAbandoned();
}

void WidgetFrontend::setLocked(bool locked)
{
    if (m_window)
        m_window->setLocked(locked);
}

void WidgetFrontend::scrollHistory(const QString& sentence, bool animations)
{
    if (!m_window)
        return;
    QLabel* top = m_window->historyLine(0);
    // The newest history line turns white before the scroll, so the sentence scrolled into it
    // starts white.
    if (animations)
        setTextColor(top, Qt::white);
    m_window->history().scroll(sentence);
    if (!animations) {
        m_window->keepTextReadable();
        return;
    }
    // Eight 15 ms steps, with red and green going 255, 219, 183 and so on down to 3 while blue
    // stays full, then pure blue. Any step's pause can throw TurnAborted and leave the fade
    // unfinished.
    for (int c = 255; c >= 3; c -= 36) {
        setTextColor(top, QColor(c, c, 255));
        pause(0.015, true);
    }
    setTextColor(top, QColor(0, 0, 255));
    m_window->keepTextReadable();
}

void WidgetFrontend::layoutHistory(bool afterPresenting)
{
    if (!m_window)
        return;
    if (!afterPresenting) {
        // The answer line holds what the stages left; the rows below make room for all of it,
        // and it keeps that size while the answer is typed into it.
        m_window->history().setAnswerFrozen(false);
        m_window->history().setAnswerText(m_session.state.answer);
        // This makes the next setAnswerText freeze the answer line's size before the typed text
        // replaces it.
        m_presenting = true;
        // Read aloud as it starts to appear, not once the last letter is typed.
        speak(m_session.state.answer);
    }
    m_window->history().layout(afterPresenting);
}

void WidgetFrontend::setAnswerVisible(bool visible)
{
    if (m_window)
        m_window->answerLine()->setVisible(visible);
}

void WidgetFrontend::setAnswerText(const QString& text)
{
    if (!m_window)
        return;
    // Only the first setAnswerText after layoutHistory freezes the line; later calls just replace
    // the text.
    if (m_presenting) {
        m_window->history().setAnswerFrozen(true);
        m_presenting = false;
    }
    m_window->history().setAnswerText(text);
}

void WidgetFrontend::setAnswerColor(Core::Rgb color)
{
    if (!m_window)
        return;
    setTextColor(m_window->answerLine(), QColor(color.red, color.green, color.blue));
    // The fade ends in the answers' own colour, shown in its readable shade for the background.
    if (color == Core::Rgb{255, 0, 0})
        m_window->keepTextReadable();
}

void WidgetFrontend::answerPresented(const QString& text)
{
    m_presenting = false;
    if (!m_window)
        return;
    // Unfreezes the line and sets the whole text. m_spoken is cleared afterwards, so the next
    // turn's answer can be read again.
    m_window->history().setAnswerFrozen(false);
    m_window->history().setAnswerText(text);
    m_window->history().announceAnswer();
    speak(text);
    m_spoken = false;
}

void WidgetFrontend::speak(const QString& answer)
{
    if (m_spoken || !m_window)
        return;
    m_spoken = true;
    if (Core::AnswerReader* reader = m_window->answerReader())
        reader->answer(answer);
}

void WidgetFrontend::clearInput()
{
    if (m_window)
        m_window->inputLine()->clear();
}

void WidgetFrontend::setInputMask(bool masked)
{
    if (m_window)
        m_window->inputLine()->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void WidgetFrontend::showMood(const QString& label)
{
    if (m_window)
        m_window->showMood(label);
}

void WidgetFrontend::showDiagnostics(const QString& tag, const QString& moodNumbers)
{
    if (!m_window)
        return;
    m_window->tagLabel()->setText(tag);
    m_window->moodNumbersLabel()->setText(moodNumbers);
}

void WidgetFrontend::fadeInput()
{
    if (!m_window)
        return;
    QLineEdit* input = m_window->inputLine();
    // Eight 15 ms steps with red and green at 0, 36, 72 and so on up to 252, and blue full. Like
    // the history fade, each pause can end the turn.
    for (int c = 0; c <= 252; c += 36) {
        setTextColor(input, QColor(c, c, 255));
        pause(0.015, true);
    }
}

} // namespace Shell
