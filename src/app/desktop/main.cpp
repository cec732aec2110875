// drmlik: the desktop program.
#include "DrmlikVersion.h"
#include "core/AppPaths.h"
#include "core/ConsoleText.h"
#include "core/LocalTime.h"
#include "core/ProcessMemory.h"
#include "core/SettingsStore.h"
#include "platform/LinuxPlatform.h"
#include "shell/DesktopApp.h"
#include "shell/Translations.h"
#include "speech/QtSpeech.h"

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kProgram = u"drmlik"_s;

QString usage()
{
    return u"Použití: drmlik [volby]\n"
           u"Drmlik, počítačový kamarád, se kterým si povídáte česky, v okně.\n"
           u"V terminálu bez grafického prostředí použijte drmlik-chat.\n\nVolby:\n"
           u"  -h, --help     vypíše tuto nápovědu\n"
           u"  --version      vypíše verzi programu\n"
           u"a volby knihovny Qt (např. -platform offscreen).\n"_s;
}

int finished(int exitCode)
{
    return Core::stdoutWritten(kProgram) ? exitCode : (exitCode == 0 ? 1 : exitCode);
}

// --help and --version answer before anything needs a display; every other option is Qt's.
std::optional<int> answerWithoutWindow(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Core::writeUtf8(stdout, usage());
            return finished(0);
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            Core::writeUtf8(stdout, QStringLiteral("drmlik " DRMLIK_VERSION "\n"));
            return finished(0);
        }
    }
    return std::nullopt;
}

QtMessageHandler g_qtHandler = nullptr;

// Qt ends the program with an abort when no window system can be reached; a missing display is
// the user's situation, not a crash.
void refuseWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        Core::writeUtf8(stderr, u"drmlik: nelze otevřít okno, grafické prostředí není k dispozici "
                                u"(chybí DISPLAY nebo WAYLAND_DISPLAY). V terminálu použijte drmlik-chat.\n"_s);
        std::_Exit(1);
    }
    if (g_qtHandler)
        g_qtHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    if (const auto exitCode = answerWithoutWindow(argc, argv))
        return *exitCode;
    Core::reserveStartupHeap(Core::kStartupHeap);
    Core::pinLocalTimeZone();
    QApplication::setApplicationName(u"Drmlik"_s);
    QApplication::setOrganizationName(u"Drmlik"_s);
    // The window's class and Wayland's app id name the menu entry, so the two are one on the panel.
    QGuiApplication::setDesktopFileName(u"cz.drmlik.Drmlik"_s);
    g_qtHandler = qInstallMessageHandler(refuseWithoutDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_qtHandler);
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
        return finished(program.exitCode());
    return finished(QApplication::exec());
}
