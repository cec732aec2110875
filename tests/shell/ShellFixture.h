/*
 * Builds a desktop-program test bed on a temporary app folder seeded with the shipped per-turn
 * files, small knowledge tables and pictures, plus a separate temporary desktop, an in-memory
 * settings store, a fake platform, a fixed clock and a seeded random source. The constructor
 * installs a global box handler that records every box and answers it from `replies` by title.
 * Tests may fill the store with `completeSettings` before calling `start`, which builds and starts
 * the program. The destructor drops the program before removing the handler, so boxes raised while
 * it closes are still recorded here.
 */
#pragma once

#include "fakes/FakePlatform.h"
#include "knowledge/KnowledgeFixture.h"

#include "core/SettingsStore.h"
#include "shell/DesktopApp.h"
#include "shell/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

/// A desktop program on a temporary app folder, with boxes answered from a script.
struct ShellFixture
{
    // One shown message box, kept in `boxes` in the order the boxes appeared.
    struct Box
    {
        QString text;
        QString title;
    };

    // App folder handed to the program; it is deleted together with the fixture.
    QTemporaryDir dir;
    QTemporaryDir desktop;
    Core::MemorySettingsStore settings;
    FakePlatform platform;
    Core::FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0))};
    // Fixed seed, so random choices repeat from run to run.
    Core::Random random{7};
    // Stays null until `start` is called.
    std::unique_ptr<Shell::DesktopApp> app;
    QList<Box> boxes;
    /// Replies by box title; any other box is answered OK (a question: Yes).
    QHash<QString, Shell::BoxReply> replies;

    ShellFixture()
    {
        // The per-turn files as shipped; the knowledge tables small and harmless.
        copyFolder(QStringLiteral(DRMLIK_APP_DIR "/databaze"), dir.filePath(QStringLiteral("databaze")));
        KnowledgeFixture::writeMinimalAppDir(dir.path());
        copyFolder(QStringLiteral(DRMLIK_SOURCE_DATA "/pictures"), dir.filePath(QStringLiteral("pictures")));
        platform.desktop = desktop.path();
        // The handler captures `this`, so the destructor must clear it before the fixture goes
        // away.
        Shell::setBoxHandler([this](const Shell::BoxRequest& request) {
            boxes << Box{request.text, request.title};
            if (replies.contains(request.title))
                return replies.value(request.title);
            // With no scripted reply, a YesNo box gets Yes, and Ok or OkCancel boxes fall through
            // to Ok.
            switch (request.buttons) {
            case Shell::BoxButtons::YesNo:
                return Shell::BoxReply::Yes;
            case Shell::BoxButtons::Ok:
            case Shell::BoxButtons::OkCancel:
                break;
            }
            return Shell::BoxReply::Ok;
        });
    }

    ~ShellFixture()
    {
        // The program goes first, while the handler still points at this fixture's `boxes` and
        // `replies`.
        app.reset();
        Shell::setBoxHandler({});
    }

    // Copies only the top-level files of `from`. Names already present in `to` are kept, and a
    // missing `from` leaves `to` empty because the copy results are not checked.
    static void copyFolder(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        for (const QString& name : QDir(from).entryList(QDir::Files))
            if (!QFile::exists(QDir(to).filePath(name)))
                QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
    }

    /// A store that a finished registration would leave, with answers appearing at once.
    void completeSettings()
    {
        // Section and key come in as UTF-8 literals and are turned into QStrings for the store.
        const auto put = [this](const char* section, const char* key, const QString& value) {
            settings.write(QString::fromUtf8(section), QString::fromUtf8(key), value);
        };
        put("User", "Name", QStringLiteral("Josef"));
        put("User", "Sex", QStringLiteral("Muž"));
        put("User", "BirthDate", QStringLiteral("01.05"));
        put("User", "Salutation", QStringLiteral("Josefe"));
        put("Options", "MyName", QStringLiteral("Jan"));
        put("Options", "MySalutation", QStringLiteral("Honzo"));
        put("Options", "Shities", QStringLiteral("Off"));
        put("Options", "Screen", QStringLiteral("1"));
        put("Options", "Font", QStringLiteral("Dark"));
        put("Options", "SaveTalk", QStringLiteral("0"));
        put("Options", "Transparency", QStringLiteral("1"));
        put("Options", "Nature", QStringLiteral("Stroj"));
        put("Options", "Grammar", QStringLiteral("Ano"));
        put("Options", "SpeedText", QStringLiteral("0"));
        put("Options", "TypeItNow", QStringLiteral("1"));
        put("Options", "Knowledge", QStringLiteral("4"));
        put("Options", "Understanding", QStringLiteral("0"));
        put("MsgBoxes", "Colors", QStringLiteral("Yes"));
    }

    // Replaces any earlier program. The screen probe is set before `start` runs, so the start sees
    // a 1280×1024 screen at 24 bits.
    Shell::DesktopApp& start()
    {
        app = std::make_unique<Shell::DesktopApp>(dir.path(), settings, platform, clock, random);
        app->setScreenProbe([] { return Shell::ScreenInfo{{1280, 1024}, 24, 1}; });
        app->start();
        return *app;
    }

    // Titles in the order the boxes were shown, repeats included.
    QStringList titles() const
    {
        QStringList list;
        for (const Box& box : boxes)
            list << box.title;
        return list;
    }
};
