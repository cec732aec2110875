#pragma once

#include "core/Services.h"
#include "core/Session.h"

#include <QPointer>

#include <functional>

namespace Shell {

class MainWindow;

/// Thrown out of a pause or a box when the window was closed in the middle of a turn: the
/// closing path has already run, and the rest of the turn must not.
struct TurnAborted
{
};

/// The turn's view of the main window.
class WidgetFrontend final : public Core::Frontend
{
public:
    explicit WidgetFrontend(Core::Session& session);

    /// The window the turns run in; the frontend follows it when it is reopened.
    void setWindow(MainWindow* window);
    MainWindow* window() const { return m_window; }

    /// Marks the running turn as abandoned: its next pause or box ends it.
    void abandonTurn() { m_abandoned = true; }
    void startTurn() { m_abandoned = false; }
    bool abandoned() const { return m_abandoned; }

    Core::Reply messageBox(const QString& text, const QString& title, Core::Buttons buttons) override;
    void pause(double seconds, bool processEvents) override;
    void setLocked(bool locked) override;
    void scrollHistory(const QString& sentence, bool animations) override;
    void layoutHistory(bool afterPresenting) override;
    void setAnswerVisible(bool visible) override;
    void setAnswerText(const QString& text) override;
    void setAnswerColor(Core::Rgb color) override;
    void answerPresented(const QString& text) override;
    void clearInput() override;
    void setInputMask(bool masked) override;
    void showMood(const QString& label) override;
    void showDiagnostics(const QString& tag, const QString& moodNumbers) override;

    /// The input fade before a turn: the text turns from blue to almost white.
    void fadeInput();
    /// Replaces the waiting of the turn's pauses (tests record them instead of waiting).
    void setWaiter(std::function<void(double seconds, bool processEvents)> waiter) { m_waiter = std::move(waiter); }

private:
    void throwIfAbandoned() const;
    /// Hands the answer to the reader once a turn.
    void speak(const QString& answer);

    Core::Session& m_session;
    QPointer<MainWindow> m_window;
    bool m_abandoned = false;
    bool m_presenting = false;
    bool m_spoken = false;
    std::function<void(double, bool)> m_waiter;
};

/// Waits at least `seconds` on a steady clock, painting and handling events meanwhile when asked.
void waitFor(double seconds, bool processEvents);

} // namespace Shell
