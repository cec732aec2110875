/*
 * Connects the main window's menu items to the settings dialog, program list, help, credits, about
 * and the tutorial. Each window opener first raises a visible window of the same type among the
 * main window's children, so it never makes a second one. The tutorial waits through a replaceable
 * pause function. The default pause runs a nested event loop whose address sits in a shared static
 * pointer, so the Esc filter can quit it early. Before the tutorial plays, the answer and history
 * texts are saved, and they are put back afterwards unless this object died during a pause. When
 * the window has a hidden area, a teaching console is built there.
 */
#include "AuxiliaryWindows.h"

#include "AboutWindow.h"
#include "Appearance.h"
#include "CreditsWindow.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "Placement.h"
#include "ProgramListWindow.h"
#include "SettingsDialog.h"
#include "SkinPicker.h"
#include "TeachingPanel.h"
#include "Tutorial.h"
#include "core/Services.h"
#include "core/Session.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace Shell {

namespace {

/// The tutorial's pause in progress, which Esc ends early.
QPointer<QEventLoop>& runningPause()
{
    // A QPointer to a loop on the stack of pauseWithEvents: once that call returns, the pointer
    // reads null, so an Esc after the pause has nothing to quit.
    static QPointer<QEventLoop> loop;
    return loop;
}

/// Waits while the window keeps painting; closing the window ends the wait early.
void pauseWithEvents(double seconds)
{
    QEventLoop loop;
    // Registered before exec so Esc can reach this loop; the timer uses the loop as its context,
    // so it is dropped if the loop goes first.
    runningPause() = &loop;
    // The cast truncates the milliseconds: 1.5 s waits 1500 ms, and 0.0004 s waits 0 ms.
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

/// Esc anywhere in the program skips the tutorial.
class SkipOnEscape final : public QObject
{
public:
    // Filters every object in the application; Qt removes a filter when it is destroyed, so
    // skipping works only while the filter object lives.
    explicit SkipOnEscape(bool& skipped) : m_skipped(skipped) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Anything but an Esc key press passes through untouched.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        m_skipped = true;
        if (QEventLoop* loop = runningPause())
            loop->quit();
        // True swallows the Esc, so the focused widget never sees it.
        return true;
    }

private:
    // The caller's flag; it must outlive this filter.
    bool& m_skipped;
};

template <typename Window>
bool raiseExisting(QWidget& owner)
{
    // findChildren searches all descendants; a hidden window of the type does not count, and the
    // caller then builds a new one.
    for (Window* open : owner.findChildren<Window*>()) {
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return true;
        }
    }
    return false;
}

} // namespace

AuxiliaryWindows::AuxiliaryWindows(MainWindow& window, Core::Session& session, Core::Services& services,
                                   Appearance& appearance)
    : QObject(&window),
      m_window(window),
      m_session(session),
      m_services(services),
      m_appearance(appearance),
      m_pause(pauseWithEvents)
{
    const MenuActions& a = window.actions();
    window.connectItem(a.settings, [this] { openSettings(); });
    window.connectItem(a.popupSettings, [this] { openSettings(); });
    window.connectItem(a.programsToLaunch, [this] { openPrograms(); });
    window.connectItem(a.help, [this] { openHelp(); });
    window.connectItem(a.popupHelp, [this] { openHelp(); });
    // The tutorial runs from the event loop, not inside the menu's handler: closing the window in
    // one of its pauses then leaves no handler of the deleted window on the stack.
    window.connectItem(a.tutorial, [this] { QTimer::singleShot(0, this, &AuxiliaryWindows::playTutorial); });
    window.connectItem(a.credits, [this] { openCredits(); });
    window.connectItem(a.about, [this] { openAbout(); });
    connect(&window, &MainWindow::focusedItself, this, &AuxiliaryWindows::closeOpenWindows);

    // With no hidden area there is no console, and teachingPanel() returns null.
    if (QWidget* hidden = window.hiddenArea()) {
        m_panel = new TeachingPanel(session.appDir, hidden);
        m_panel->adoptDiagnostics(window.tagLabel(), window.moodNumbersLabel());
        m_panel->attach(&window, 0);
        // The console's fields are emptied with every sentence the window takes.
        connect(&window, &MainWindow::enterPressed, m_panel.data(), &TeachingPanel::clearForTurn);
    }
}

TeachingPanel* AuxiliaryWindows::teachingPanel() const
{
    return m_panel.data();
}

void AuxiliaryWindows::openSettings()
{
    if (raiseExisting<SettingsDialog>(m_window))
        return;
    auto* dialog = new SettingsDialog(m_session, m_services, m_appearance, &m_window);
    // The menu check marks follow whatever the dialog applied.
    connect(dialog, &SettingsDialog::applied, &m_window, &MainWindow::refreshChecks);
    // open() shows the dialog window-modal and returns at once.
    dialog->open();
}

void AuxiliaryWindows::openPrograms()
{
    openProgramList(m_session, &m_window);
}

void AuxiliaryWindows::openHelp()
{
    if (raiseExisting<HelpWindow>(m_window))
        return;
    auto* help = new HelpWindow(m_session.appDir, m_services.platform, &m_window);
    focusInputLineWhenClosed(help);
    help->show();
}

void AuxiliaryWindows::playTutorial()
{
    // The pauses run nested event loops that still deliver menu clicks; this flag keeps a second
    // tutorial from starting inside the first.
    if (m_tutorialPlaying)
        return;
    TutorialView view;
    view.window = &m_window;
    view.input = m_window.inputLine();
    view.answer = m_window.answerLine();
    for (int i = 0; i < 9; ++i)
        view.history[static_cast<std::size_t>(i)] = m_window.historyLine(i);
    view.mood = m_window.moodIndicator();
    bool skipped = false;
    view.skipped = &skipped;
    // A const local: Esc skips only for the length of this call.
    const SkipOnEscape escape(skipped);
    // The tutorial plays on the history's rows; the conversation comes back afterwards.
    QStringList kept{m_window.answerLine()->text()};
    for (QLabel* row : view.history)
        kept << row->text();
    m_tutorialPlaying = true;
    // This object is a child of the window, so closing the window during a pause can destroy it.
    // After that, no member may be touched.
    QPointer<QObject> alive(this);
    runTutorial(view, m_pause);
    if (!alive)
        return;
    m_tutorialPlaying = false;
    // takeFirst removes the answer, leaving only the row texts in kept.
    m_window.history().setAnswerText(kept.takeFirst());
    for (int i = 0; i < HistoryPanel::kRows; ++i)
        view.history[static_cast<std::size_t>(i)]->setText(kept.at(i));
    m_window.history().layout(true);
}

void AuxiliaryWindows::openCredits()
{
    if (raiseExisting<CreditsWindow>(m_window))
        return;
    auto* credits = new CreditsWindow(&m_window);
    focusInputLineWhenClosed(credits);
    credits->show();
}

void AuxiliaryWindows::openAbout()
{
    if (raiseExisting<AboutWindow>(m_window))
        return;
    auto* about = new AboutWindow(m_services.platform, &m_window);
    focusInputLineWhenClosed(about);
    about->show();
}

void AuxiliaryWindows::closeOpenWindows()
{
    // Only these five dialog types close; any other QDialog child of the window stays open.
    for (QDialog* dialog : m_window.findChildren<QDialog*>()) {
        if (qobject_cast<SettingsDialog*>(dialog) || qobject_cast<SkinPicker*>(dialog) ||
            qobject_cast<HelpWindow*>(dialog) || qobject_cast<CreditsWindow*>(dialog) ||
            qobject_cast<AboutWindow*>(dialog))
            dialog->close();
    }
}

} // namespace Shell
