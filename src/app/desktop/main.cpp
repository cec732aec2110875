// drmlik: the desktop program.
#include "core/AppPaths.h"
#include "core/LocalTime.h"
#include "core/ProcessMemory.h"
#include "core/SettingsStore.h"
#include "platform/LinuxPlatform.h"
#include "shell/DesktopApp.h"
#include "shell/Translations.h"
#include "speech/QtSpeech.h"

#include <QApplication>

#include <chrono>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[])
{
    Core::reserveStartupHeap(Core::kStartupHeap);
    Core::pinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Drmlik"_s);
    QApplication::setOrganizationName(u"Drmlik"_s);
    // The program ends on its own paths (a closed window may be reopened after registration).
    QApplication::setQuitOnLastWindowClosed(false);
    Shell::installQtCzech();

    Core::QtSettingsStore settings;
    Core::SystemClock clock;
    Core::Random random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Platform::LinuxPlatform platform;

    Shell::DesktopApp program(Core::defaultAppDir(), settings, platform, clock, random);
    Speech::QtSpeech speech;
    program.setSpeech(speech);
    platform.setInputGrabber([&program](bool grab) { return program.grabInput(grab); });
    QObject::connect(&program, &Shell::DesktopApp::programFinished, &app,
                     [](int exitCode) { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
    program.start();
    if (program.finished())
        return program.exitCode();
    return QApplication::exec();
}
