// drmlik-shots: pictures of the desktop program's windows, for checking the look at a scale.
// Usage: drmlik-shots APPDIR OUTDIR — run it on a display (scripts/screenshots uses Xvfb).
#include "core/SettingsStore.h"
#include "platform/DryRunPlatform.h"
#include "shell/DesktopApp.h"
#include "shell/MainWindow.h"
#include "shell/MessageBox.h"
#include "shell/RegistrationWindow.h"
#include "shell/SettingsDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Five rounds of event processing with a 40 ms wait each, about 200 ms in all, so pending layout,
// typing and timers can run before a grab.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(40);
    }
}

bool store(QWidget* widget, const QDir& out, const QString& name)
{
    // Grabs the widget as rendered and saves it as "<name>.png". The path goes to stdout on
    // success and to stderr on failure; callers carry on either way.
    settle();
    const QString file = out.filePath(name + u".png"_s);
    if (!widget->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

void say(Shell::MainWindow& window, const QString& sentence)
{
    // Acts as if the user typed the sentence and pressed Enter, then settles so the reply can
    // appear.
    window.inputLine()->setText(sentence);
    emit window.enterPressed();
    settle();
}

/// One run of the program on a look; stores its windows under `prefix`.
bool shoot(const QString& appDir, const QDir& out, const QString& prefix, const QString& screen,
           const QString& transparency, const QString& font, bool others)
{
    // Each run writes its settings into a fresh temporary folder, which is removed when shoot
    // returns.
    QTemporaryDir home;
    Core::QtSettingsStore settings(home.filePath(u"drmlik.ini"_s));
    const auto put = [&settings](const Core::SettingKey& key, const QString& value) { settings.write(key, value); };
    put(Core::Setting::kName, u"Maximiliánek"_s);
    put(Core::Setting::kBirthDate, u"01.05"_s);
    put(Core::Setting::kSalutation, u"Maximiliánku"_s);
    put(Core::Setting::kSex, u"Muž"_s);
    put(Core::Setting::kMyName, u"Jan"_s);
    put(Core::Setting::kMySalutation, u"Honzo"_s);
    put(Core::Setting::kSaveTalk, u"0"_s);
    put(Core::Setting::kTypeItNow, u"1"_s);
    put(Core::Setting::kKnowledge, u"4"_s);
    // Only the screen, transparency and font differ between looks; the other values stay fixed.
    put(Core::Setting::kScreen, screen);
    put(Core::Setting::kTransparency, transparency);
    put(Core::Setting::kNature, u"Stroj"_s);
    put(Core::Setting::kGrammar, u"Ano"_s);
    put(Core::Setting::kSpeedText, u"0"_s);
    put(Core::Setting::kFont, font);
    put(Core::Setting::kShities, u"Off"_s);
    put(Core::Setting::kColors, u"Ne"_s);

    Core::SystemClock clock;
    // A fixed seed of 5, so every run starts the generator in the same way.
    Core::Random random(5);
    Platform::DryRunPlatform platform([](const QString&) {});
    Shell::DesktopApp program(appDir, settings, platform, clock, random);
    program.start();
    Shell::MainWindow* window = program.mainWindow();
    // Without a main window nothing is stored for this look.
    if (!window) {
        std::fprintf(stderr, "the main window did not open\n");
        return false;
    }
    say(*window, u"Ahoj, jak se máš?"_s);
    say(*window, u"Kolik je hodin?"_s);
    say(*window, u"Povídej mi o horách, o řekách a o všem, co znáš, protože mě zajímá úplně všechno."_s);
    bool ok = store(window, out, prefix + u"main"_s);
    // The extra looks store only the main window.
    if (!others)
        return ok;

    window->actions().settings->trigger();
    // When no settings dialog turns up as a child of the window, its picture is skipped without
    // counting as a failure.
    if (auto* dialog = window->findChild<Shell::SettingsDialog*>()) {
        // store is called before "&& ok" so the picture is still taken after an earlier failure.
        ok = store(dialog, out, prefix + u"settings"_s) && ok;
        dialog->cancel();
    }
    window->actions().reregister->trigger();
    // The questionnaire, like the settings dialog, is only stored when the program reports one
    // open, and is dismissed afterwards.
    if (Shell::RegistrationWindow* form = program.registrationWindow()) {
        ok = store(form, out, prefix + u"questionnaire"_s) && ok;
        form->dismiss();
    }
    const auto box = Shell::buildBox({window, u"Nastavení uloženo, přejete si vytvořit zástupce na ploše?"_s,
                                      u"Ikonka"_s, Shell::BoxButtons::YesNo, Shell::BoxIcon::None});
    // The box is shown by hand so grab has something to render; the returned pointer owns it until
    // shoot returns.
    box->show();
    ok = store(box.get(), out, prefix + u"box"_s) && ok;
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Drmlik"_s);
    // Keeps the application from quitting when a dialog or window closes between looks.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QCoreApplication::arguments();
    // Exits with 2 for a wrong argument count, with 1 when any picture failed and with 0
    // otherwise.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: drmlik-shots APPDIR OUTDIR\n");
        return 2;
    }
    const QDir out(args[2]);
    // The output folder and its parents are made here; a failure is not checked but shows up when
    // a picture cannot be saved.
    QDir().mkpath(out.path());
    // The first look has an empty prefix, so its pictures are main.png, settings.png,
    // questionnaire.png and box.png. It is the only look that also stores the other windows.
    bool ok = shoot(args[1], out, QString(), u"1"_s, u"1"_s, u"Dark"_s, true);
    // The looks that used to be unreadable: night on the white panel, light text on a bright skin.
    ok = shoot(args[1], out, u"night-opaque-"_s, u"4"_s, u"0"_s, u"Dark"_s, false) && ok;
    // The screen setting takes an image file name here instead of a number.
    ok = shoot(args[1], out, u"sand-light-"_s, u"pisek.jpg"_s, u"1"_s, u"Light"_s, false) && ok;
    ok = shoot(args[1], out, u"noon-"_s, u"2"_s, u"1"_s, u"Dark"_s, false) && ok;
    return ok ? 0 : 1;
}
