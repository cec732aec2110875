/*
 * Owns one conversation's session and services and steers the main window's life. openMainWindow
 * builds the window, its Appearance and its connections, then runs start-up, which shows the
 * window, hands over to the questionnaire, or stops. submit runs one turn and acts on how it
 * ended. Every close goes through windowClosing, which detaches the window from the frontend, runs
 * the conversation's closing steps and ends the program unless the questionnaire is open. A window
 * closed during a turn is deleted only once the turn has returned. endProgram acts once;
 * m_finished makes every later call return.
 */
#include "DesktopApp.h"

#include "Appearance.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "Pictures.h"
#include "Placement.h"
#include "RegistrationWindow.h"
#include "TypingSpeedWindow.h"

#include "turn/Registration.h"
#include "turn/Startup.h"
#include "core/Transcript.h"
#include "turn/TurnPipeline.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

DesktopApp::DesktopApp(const QString& appDir, Core::SettingsStore& settings, Core::Platform& platform,
                       Core::Clock& clock, Core::Random& random, QObject* parent)
    : QObject(parent)
    , m_frontend(m_session)
    , m_settings(settings)
    , m_platform(platform)
    , m_clock(clock)
    , m_services{m_frontend, platform, clock, random, settings}
{
    // An absolute path, so the picture and data paths built from it stay valid if the working
    // directory changes.
    m_session.appDir = QDir(appDir).absolutePath();
    // Until setSpeech is called, answers go to the silent member voice, which lives as long as
    // this object.
    m_reader = std::make_unique<Core::AnswerReader>(m_noSpeech);
    // The window's own screen when there is a window, else the primary one; with no screen at all,
    // a fixed 1024×768 at 32 bits.
    m_screenProbe = [this] {
        const QScreen* screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return ScreenInfo{{1024, 768}, 32, 1};
        return ScreenInfo{screen->size(), screen->depth(), 1};
    };
}

DesktopApp::~DesktopApp()
{
    // Neither window has a Qt parent, so nothing else deletes them.
    if (m_registration)
        delete m_registration.data();
    if (m_window)
        delete m_window.data();
}

void DesktopApp::setSpeech(Core::Speech& speech)
{
    // The old reader is destroyed here, so the window must be handed the new pointer below.
    m_reader = std::make_unique<Core::AnswerReader>(speech);
    if (const QString voice = m_settings.read(Core::Setting::kVoice); !voice.isEmpty())
        speech.setVoice(voice);
    // The rate is stored in tenths: "15" gives 1.5, and an empty or non-numeric value gives 0.
    m_reader->setRate(m_settings.read(Core::Setting::kSpeechRate).toInt() / 10.0);
    // Only the exact text "1" turns reading on.
    m_reader->setEnabled(m_settings.read(Core::Setting::kReadAloud) == u"1");
    if (m_window)
        m_window->setAnswerReader(m_reader.get());
}

void DesktopApp::start()
{
    openMainWindow();
}

void DesktopApp::openMainWindow()
{
    // A reopened window starts with the menus' initial check marks; start-up sets them.
    m_session.state.menus = {};
    m_session.state.menus.grammarCheck = true;
    auto* window = new MainWindow(m_session);
    m_window = window;
    m_frontend.setWindow(window);
    window->setWindowIcon(QIcon(QDir(m_session.appDir).filePath(u"pictures/drmlik.png"_s)));
    // The cursor's hot spot is its top-left pixel; a missing picture keeps the default cursor.
    const QPixmap pointer = loadPicture(QDir(m_session.appDir).filePath(u"pictures/kurzor.png"_s), window);
    if (!pointer.isNull())
        window->setCursor(QCursor(pointer, 0, 0));

    AppearanceView view;
    view.background = window->clientArea();
    for (int i = 0; i < HistoryPanel::kRows; ++i)
        view.history[static_cast<size_t>(i)] = window->historyLine(i);
    view.answer = window->answerLine();
    view.userName = window->userNameLabel();
    view.mood = window->moodIndicator();
    view.version = window->versionLabel();
    view.panel = window->whitePanel();
    view.conversation = window->history().view();
    const MenuActions& a = window->actions();
    // Appearance is a child of the window and dies with it; the QPointer then reads null, which
    // the readability lambda checks.
    m_appearance = new Appearance(m_session.state, m_session.appDir, view,
                                  {a.originalLook, a.cloudsNoon, a.cloudsEvening, a.cloudsNight, a.chooseSkin, a.transparency, a.animations},
                                  window);
    window->setReadabilityCheck([appearance = m_appearance] {
        if (appearance)
            appearance->keepReadable();
    });
    // Each change of the look pushes the picture into the window and redraws the menu check marks.
    connect(m_appearance, &Appearance::changed, window, [window, appearance = m_appearance] {
        window->setBackgroundPicture(appearance->picture());
        window->refreshChecks();
    });
    connectWindow(*window);

    switch (runStartup(*window)) {
    case StartupResult::Shown:
        window->adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The frame includes the title bar, so centring it centres the whole window on the
            // usable desktop.
            QRect frame = window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
        window->show();
        window->activateWindow();
        window->inputLine()->setFocus();
        break;
    case StartupResult::Registration:
        // Opening the questionnaire first sets registrationOpen, so the close below does not end
        // the program.
        openRegistration();
        closeMainWindow();
        break;
    case StartupResult::Stop:
        break;
    }
}

void DesktopApp::connectWindow(MainWindow& window)
{
    connect(&window, &MainWindow::enterPressed, this, &DesktopApp::submit);
    window.setAnswerReader(m_reader.get());
    connect(&window, &MainWindow::userTyped, this, [this] { m_reader->userTyped(); });
    // Saved as "1" or "0", the same values setSpeech reads back.
    window.connectItem(window.actions().readAloud, [this] {
        m_reader->setEnabled(!m_reader->enabled());
        m_settings.write(Core::Setting::kReadAloud, m_reader->enabled() ? u"1"_s : u"0"_s);
    });
    connect(&window, &MainWindow::registrationRequested, this, &DesktopApp::openRegistration);
    connect(&window, &MainWindow::typingSpeedRequested, this, &DesktopApp::openTypingSpeed);
    connect(&window, &MainWindow::endRequested, this, &DesktopApp::endByMenu);
    connect(&window, &MainWindow::transcriptToggleRequested, this, &DesktopApp::toggleTranscript);
    // The window's pointer travels with the signal, so windowClosing can tell an old window from
    // the current one.
    connect(&window, &MainWindow::closing, this, [this, w = &window] { windowClosing(w); });
    connect(&window, &MainWindow::destroying, this, [this, w = &window] { windowDestroyed(w); });
    connect(&window, &MainWindow::focusedItself, this, [this] {
        // Focusing the main window drops the questionnaire, but never in the middle of a turn.
        if (m_registration && !m_turnRunning) {
            m_session.state.registrationOpen = false;
            dismissRegistration();
        }
    });
    connectOtherWindows(window);
}

void DesktopApp::submit()
{
    MainWindow* window = m_window;
    // No re-entry, no turn without a window, none while it is locked or after the end.
    if (m_turnRunning || !window || window->isLocked() || m_finished)
        return;
    m_turnRunning = true;
    m_frontend.startTurn();
    try {
        if (m_session.state.menus.animations)
            m_frontend.fadeInput();
        m_session.state.inputText = window->inputLine()->text();
        // runTurn can pause with events. If the window closes in a pause, the turn is abandoned
        // and TurnAborted lands in the catch below.
        const Conversation::TurnEnd end = Conversation::runTurn(m_session, m_services);
        // Cleared before handleTurnEnd: a close it triggers then deletes the window directly
        // instead of deferring.
        m_turnRunning = false;
        handleTurnEnd(static_cast<int>(end));
    } catch (const TurnAborted&) {
        // The window was closed in a pause; its closing steps already ran.
        m_turnRunning = false;
    }
    // The window closed during the turn is freed only now, and through deleteLater, since this may
    // still run inside its key handler.
    if (MainWindow* closed = m_closedDuringTurn) {
        m_closedDuringTurn = nullptr;
        closed->deleteLater();
    }
    if (m_window && !m_finished)
        m_window->refreshChecks();
}

void DesktopApp::handleTurnEnd(int endValue)
{
    switch (static_cast<Conversation::TurnEnd>(endValue)) {
    case Conversation::TurnEnd::Continue:
        break;
    case Conversation::TurnEnd::EndAfterTurn:
        // EndAtOnce differs only in setting m_endedAtOnce, which makes windowDestroyed skip the
        // transcript's end.
        endProgram(0);
        break;
    case Conversation::TurnEnd::EndAtOnce:
        endProgram(0, true);
        break;
    case Conversation::TurnEnd::CloseWindow:
        // Cleared before the close, so windowClosing goes on to end the program.
        m_session.state.registrationOpen = false;
        dismissRegistration();
        closeMainWindow();
        break;
    case Conversation::TurnEnd::Reregister:
        openRegistration();
        closeMainWindow();
        break;
    }
}

void DesktopApp::toggleTranscript()
{
    const QDateTime now = m_clock.now();
    const QString error =
        Core::toggleTranscript(m_session, now.toString(u"H:mm:ss"_s), now.toString(u"d.M.yyyy"_s));
    // Errors are shown, and the check marks are refreshed whether or not one occurred.
    if (!error.isEmpty())
        messageBox(m_window, error, u"Chyba"_s);
    if (m_window)
        m_window->refreshChecks();
}

void DesktopApp::endByMenu()
{
    if (const QString error = Core::writeTranscriptEnd(m_session, m_clock.now()); !error.isEmpty())
        messageBox(m_window, error, u"Chyba"_s);
    endProgram(0);
}

void DesktopApp::openRegistration()
{
    if (m_registration) {
        m_registration->raise();
        m_registration->activateWindow();
        return;
    }
    m_session.state.registrationOpen = true;
    // No parent: this object owns it and deletes it in its destructor if it is still there.
    auto* registration = new RegistrationWindow(m_settings, m_platform, m_session.appDir);
    m_registration = registration;
    registration->setWindowIcon(QIcon(QDir(m_session.appDir).filePath(u"pictures/drmlik.png"_s)));
    connect(registration, &RegistrationWindow::completed, this, &DesktopApp::registrationCompleted);
    connect(registration, &RegistrationWindow::cancelled, this, &DesktopApp::registrationCancelled);
    registration->open(m_session.state.menus.animations);
}

void DesktopApp::registrationCompleted()
{
    // registrationOpen is still true here, so closing the old window does not end the program.
    if (m_window)
        closeMainWindow();
    Conversation::finishRegistration(m_session);
    // Start-up can again ask for the questionnaire and close the new window; m_window is then null
    // while the questionnaire remains.
    openMainWindow();
    // Answers still incomplete (an empty birthday kept by Cancel): the questionnaire stays for another try.
    if (!m_window && !m_finished && m_registration)
        return;
    m_session.state.registrationOpen = false;
    dismissRegistration();
}

void DesktopApp::dismissRegistration()
{
    if (RegistrationWindow* registration = m_registration) {
        // Cleared before dismiss, so anything dismiss sets off sees no questionnaire.
        m_registration = nullptr;
        registration->dismiss();
    }
}

void DesktopApp::registrationCancelled()
{
    m_registration = nullptr;
    m_session.state.registrationOpen = false;
    // With no main window left, cancelling leaves nothing to show, so the program ends.
    if (!m_window && !m_finished)
        endProgram(0);
}

void DesktopApp::openTypingSpeed()
{
    if (!m_window)
        return;
    if (auto* open = m_window->findChild<TypingSpeedWindow*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* speed = new TypingSpeedWindow(m_session, m_settings, m_window);
    focusInputLineWhenClosed(speed);
    speed->show();
}

void DesktopApp::windowClosing(MainWindow* window)
{
    // A stale window, or one closing after the end, triggers nothing.
    if (window != m_window || m_finished)
        return;
    // From here on the window is gone for the conversation; a turn in a pause ends with it.
    m_window = nullptr;
    m_frontend.setWindow(nullptr);
    // A turn held in a pause is abandoned; submit then catches TurnAborted.
    if (m_turnRunning)
        m_frontend.abandonTurn();
    const QString error = Conversation::closeMainWindow(m_session, m_services);
    // No parent for the message, since the window is already detached.
    if (!error.isEmpty())
        messageBox(nullptr, error, u"Chyba"_s);
    // A turn still runs inside the window's own key handler: the window goes once that has returned.
    if (m_turnRunning)
        m_closedDuringTurn = window;
    else
        window->deleteLater();
    // With the questionnaire open, the program waits for it instead of ending.
    if (!m_session.state.registrationOpen)
        endProgram(0);
}

void DesktopApp::closeMainWindow()
{
    if (MainWindow* window = m_window) {
        // Hidden first, so a close by the program looks the same as the user's.
        window->hide();
        windowClosing(window);
    }
}

void DesktopApp::windowDestroyed(MainWindow* window)
{
    // An ending at once writes no transcript end.
    if (m_endedAtOnce)
        return;
    // The final destruction of the window that still holds the conversation ends the transcript.
    if (window == m_window || !m_window)
        Core::writeTranscriptEnd(m_session, m_clock.now());
}

void DesktopApp::endProgram(int exitCode, bool atOnce)
{
    if (m_finished)
        return;
    m_finished = true;
    m_endedAtOnce = atOnce;
    m_exitCode = exitCode;
    // An ending during a turn abandons it, just as a close does.
    if (m_turnRunning)
        m_frontend.abandonTurn();
    dismissRegistration();
    if (m_window)
        m_window->hide();
    emit programFinished(exitCode);
}

bool DesktopApp::grabInput(bool grab)
{
    // False tells the caller there was no window to grab.
    if (!m_window)
        return false;
    if (grab) {
        m_window->grabKeyboard();
        m_window->grabMouse();
    } else {
        m_window->releaseKeyboard();
        m_window->releaseMouse();
    }
    return true;
}

} // namespace Shell
