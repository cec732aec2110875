#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace Core {
struct Services;
struct Session;
} // namespace Core

namespace Shell {

class Appearance;
class MainWindow;
class TeachingPanel;

/// Connects the main window's items that open the settings dialog, the program list, help,
/// the tutorial, credits and about, and puts the teaching console into the window's hidden
/// area. Create one for each main window, after its Appearance.
class AuxiliaryWindows final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuxiliaryWindows)

public:
    AuxiliaryWindows(MainWindow& window, Core::Session& session, Core::Services& services,
                     Appearance& appearance);

    void openSettings();
    void openPrograms();
    void openHelp();
    void playTutorial();
    void openCredits();
    void openAbout();
    /// The window itself took the focus: the settings dialog, skin picker, help, credits and about close.
    void closeOpenWindows();

    TeachingPanel* teachingPanel() const;
    /// Replaces the tutorial's waiting (tests play it without the real pauses).
    void setTutorialPause(std::function<void(double)> pause) { m_pause = std::move(pause); }
    bool tutorialPlaying() const { return m_tutorialPlaying; }

private:
    MainWindow& m_window;
    Core::Session& m_session;
    Core::Services& m_services;
    Appearance& m_appearance;
    QPointer<TeachingPanel> m_panel;
    bool m_tutorialPlaying = false;
    std::function<void(double)> m_pause;
};

} // namespace Shell
