/*
 * Runs the Linux platform code against a temporary home, so the desktop launcher and menu entry it
 * writes can be read back. FreshHome points HOME and XDG_DATA_DIRS at folders inside that home for
 * as long as it lives. LinuxPlatform finds the desktop folder from the session's user-dirs file
 * and writes launchers there and under ~/.local/share/applications. Core::setFileFaults installs a
 * hook that is called for each disk call and returns 0 to let it succeed or an errno value to make
 * it fail, so a save can be broken at each of its steps.
 */
#include "platform/LinuxPlatform.h"

#include "core/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A home of its own, as a new user has it, for as long as the object lives.
class FreshHome
{
public:
    // m_home is declared first, so the temporary folder exists before the constructor body points
    // HOME at it.
    FreshHome() : m_oldHome(qgetenv("HOME")), m_oldDataDirs(qgetenv("XDG_DATA_DIRS"))
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // With these unset, the config and data homes fall back to ~/.config and ~/.local/share
        // under the new HOME.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            qunsetenv(name);
        // The system's shared data, whatever this machine has installed.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(at(u"system"_s)));
    }
    // HOME is restored before m_home's destructor removes the folder, because members are
    // destroyed after the destructor body.
    ~FreshHome()
    {
        qputenv("HOME", m_oldHome);
        // A null old value means the variable was not set, so it is removed rather than set to
        // empty.
        if (m_oldDataDirs.isNull())
            qunsetenv("XDG_DATA_DIRS");
        else
            qputenv("XDG_DATA_DIRS", m_oldDataDirs);
    }

    QString at(const QString& relative) const { return QDir(m_home.path()).filePath(relative); }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldDataDirs;
};

// The launcher names its program in TryExec, so that it disappears with the program, and the menu
// gets a copy only when the program has no menu entry of its own (an installed copy has one).
TEST(LinuxPlatform, ShortcutGoesToTheSessionsDesktopFolderMadeWhenMissingAndToTheMenu)
{
    struct Case
    {
        const char* name;
        QString userDirs; // the session's ~/.config/user-dirs.dirs, empty when there is none
        QString desktop;
        bool installed;   // the system's menu has the program's entry
    };
    // The cases are the default desktop folder, a translated folder named in user-dirs.dirs, and a
    // system menu that already lists the program.
    const Case cases[] = {
        {"no desktop folder yet", {}, u"Desktop"_s, false},
        {"a translated desktop folder", u"XDG_DESKTOP_DIR=\"$HOME/Plocha\"\n"_s, u"Plocha"_s, false},
        {"installed", {}, u"Desktop"_s, true},
    };
    // Checking with desktop-file-validate runs only when that tool is installed.
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    for (const Case& c : cases) {
        FreshHome home;
        if (!c.userDirs.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(home.at(u".config"_s)));
            QFile dirs(home.at(u".config/user-dirs.dirs"_s));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write(c.userDirs.toUtf8());
        }
        if (c.installed) {
            ASSERT_TRUE(QDir().mkpath(home.at(u"system/applications"_s)));
            // The entry is created empty; for this case, only its presence matters.
            QFile entry(home.at(u"system/applications/cz.drmlik.Drmlik.desktop"_s));
            ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        }
        Platform::LinuxPlatform platform;
        // The desktop folder is reported even before it exists, and creating the shortcut makes
        // it.
        EXPECT_EQ(platform.desktopFolder(), home.at(c.desktop)) << c.name;
        ASSERT_TRUE(platform.createDesktopShortcut(u"Drmlik verze 1.15"_s, u"/usr/bin/drmlik"_s,
                                                   u"/usr/share/drmlik"_s,
                                                   u"/usr/share/drmlik/pictures/drmlik.png"_s))
            << c.name;
        const QString onDesktop = home.at(c.desktop + u"/Drmlik verze 1.15.desktop"_s);
        // The menu copy's file name has dashes where the title has spaces.
        const QString inMenu = home.at(u".local/share/applications/Drmlik-verze-1.15.desktop"_s);
        EXPECT_EQ(QFile::exists(inMenu), !c.installed) << c.name;
        for (const QString& launcher : c.installed ? QStringList{onDesktop} : QStringList{onDesktop, inMenu}) {
            QFile file(launcher);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name << " " << launcher.toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            // Exec quotes the program path, while TryExec names it bare.
            EXPECT_TRUE(text.contains(u"\nExec=\"/usr/bin/drmlik\"\n"_s)) << text.toStdString();
            EXPECT_TRUE(text.contains(u"\nTryExec=/usr/bin/drmlik\n"_s)) << text.toStdString();
            // Each launcher must be executable by its owner.
            EXPECT_TRUE(file.permissions() & QFileDevice::ExeOwner) << c.name;
            if (!validator.isEmpty()) {
                QProcess check;
                check.start(validator, {launcher});
                ASSERT_TRUE(check.waitForFinished());
                EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
            }
        }
    }
}

TEST(LinuxPlatform, AFailedLauncherSaveKeepsTheOldLauncherWholeAndLeavesNoCopy)
{
    FreshHome home;
    Platform::LinuxPlatform platform;
    const auto create = [&] {
        return platform.createDesktopShortcut(u"Drmlik"_s, u"/usr/bin/drmlik"_s, u"/usr/share/drmlik"_s,
                                              u"/usr/share/drmlik/pictures/drmlik.png"_s);
    };
    ASSERT_TRUE(create());
    const QString onDesktop = home.at(u"Desktop/Drmlik.desktop"_s);
    QFile file(onDesktop);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The desktop's launcher is saved first: every disk call of its save fails in turn.
    int calls = 0;
    // A first run with a hook that never fails counts the disk calls for saving both launchers,
    // and halving the count gives the calls for one save.
    Core::setFileFaults([&calls](Core::FileCall) {
        ++calls;
        return 0;
    });
    ASSERT_TRUE(create());
    const int perLauncher = calls / 2;
    // At least three failure points are tried.
    ASSERT_GE(perLauncher, 3);
    for (int failAt = 1; failAt <= perLauncher; ++failAt) {
        for (const int error : {ENOSPC, EIO}) {
            calls = 0;
            // The hook fails only the call numbered failAt, with a full disk or an I/O error, and
            // lets every other call succeed.
            Core::setFileFaults([&calls, failAt, error](Core::FileCall) { return ++calls == failAt ? error : 0; });
            EXPECT_FALSE(create()) << failAt;
            // The hook is removed before checking, so the checks' own reads are not failed.
            Core::setFileFaults({});
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), before) << failAt;
            EXPECT_TRUE(file.permissions() & QFileDevice::ExeOwner);
            file.close();
            // Only the launcher itself remains in the folder, so the failed save leaves no
            // temporary copy behind.
            EXPECT_EQ(QDir(home.at(u"Desktop"_s)).entryList(QDir::Files), QStringList{u"Drmlik.desktop"_s});
        }
    }
}

} // namespace
