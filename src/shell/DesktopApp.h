#pragma once

#include "Appearance.h"
#include "MainWindow.h"
#include "RegistrationWindow.h"
#include "WidgetFrontend.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/Speech.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

namespace Core {
class Platform;
}

namespace Shell {

/// The display as the start-up checks see it.
struct ScreenInfo
{
    QSize size;
    int bitsPerPixel = 32;
    int planes = 1;
};

/// The desktop program: one conversation, its main window (reopened after registration),
/// the questionnaire and every way the program ends.
class DesktopApp final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopApp)

public:
    DesktopApp(const QString& appDir, Core::SettingsStore& settings, Core::Platform& platform,
               Core::Clock& clock, Core::Random& random, QObject* parent = nullptr);
    ~DesktopApp() override;

    /// Opens the main window; its start-up sequence decides what appears.
    void start();

    Core::Session& session() { return m_session; }
    Core::Services& services() { return m_services; }
    WidgetFrontend& frontend() { return m_frontend; }
    MainWindow* mainWindow() const { return m_window; }
    Appearance* appearance() const { return m_appearance; }
    RegistrationWindow* registrationWindow() const { return m_registration; }
    bool turnRunning() const { return m_turnRunning; }
    bool finished() const { return m_finished; }
    int exitCode() const { return m_exitCode; }

    /// The voice that reads answers aloud (none until one is given).
    void setSpeech(Core::Speech& speech);
    Core::AnswerReader& answerReader() { return *m_reader; }

    /// Replaces the display probe (tests use small or low-colour screens).
    void setScreenProbe(std::function<ScreenInfo()> probe) { m_screenProbe = std::move(probe); }
    /// Grabs or releases keyboard and mouse in the main window (the input-block prank).
    bool grabInput(bool grab);

signals:
    /// The program ends with this exit code.
    void programFinished(int exitCode);

private:
    friend class DesktopStartup;
    enum class StartupResult { Shown, Registration, Stop };

    void openMainWindow();
    StartupResult runStartup(MainWindow& window);
    bool checkDisplay(MainWindow& window);
    /// Appearance and the menu marks after the profile; false when the pictures are missing.
    bool restoreOptions(MainWindow& window, const Core::MenuChecks& initial);
    void connectWindow(MainWindow& window);
    void connectOtherWindows(MainWindow& window);

    void submit();
    void handleTurnEnd(int end);
    void toggleTranscript();
    void endByMenu();
    void openRegistration();
    void registrationCompleted();
    void registrationCancelled();
    void dismissRegistration();
    void openTypingSpeed();

    /// The closing steps of the main window; the program ends unless the questionnaire is open.
    void windowClosing(MainWindow* window);
    /// Closes the main window by the program, running its closing steps.
    void closeMainWindow();
    void windowDestroyed(MainWindow* window);
    /// The program ends; `atOnce` skips even the final steps of the main window.
    void endProgram(int exitCode, bool atOnce = false);

    Core::Session m_session;
    WidgetFrontend m_frontend;
    Core::SettingsStore& m_settings;
    Core::Platform& m_platform;
    Core::Clock& m_clock;
    Core::Services m_services;
    Core::SilentSpeech m_noSpeech{QStringLiteral("Program nemá hlas.")};
    std::unique_ptr<Core::AnswerReader> m_reader;
    QPointer<MainWindow> m_window;
    QPointer<MainWindow> m_closedDuringTurn;
    QPointer<Appearance> m_appearance;
    QPointer<RegistrationWindow> m_registration;
    std::function<ScreenInfo()> m_screenProbe;
    bool m_turnRunning = false;
    bool m_finished = false;
    bool m_endedAtOnce = false;
    int m_exitCode = 0;
};

} // namespace Shell
