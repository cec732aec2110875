/*
 * Runs whole turns against a session in a temporary app folder with the default fake services. The
 * constructor fixes the user, the bot and menu choices. `say` puts a sentence into the input and
 * calls `runTurn`. `writeRecordFile` lays down the data files a turn reads. `answer` and `tag`
 * then read the result back.
 */
#pragma once

#include "FakeServices.h"
#include "FakeFrontend.h"
#include "QtPrinters.h"
#include "FakePlatform.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "turn/TurnPipeline.h"
#include "core/RecordCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

/// A session with fakes in a temporary app folder; `say` runs one turn.
struct TurnHarness : FakeServices<>
{
    QTemporaryDir dir;
    Core::Session session;

    // Fast writing, Genius knowledge and understanding switched off are the starting point every
    // turn test shares; a test changes them through `session.state` when it needs to.
    TurnHarness()
    {
        session.appDir = dir.path();
        auto& s = session.state;
        s.user = {QStringLiteral("Josef"), QStringLiteral("01.05"), QStringLiteral("Josefe"), QStringLiteral("Muž")};
        s.bot = {QStringLiteral("Jan"), QStringLiteral("Honzo")};
        s.menus.fastWrite = true;
        s.menus.knowledge = Core::KnowledgeItem::Genius;
        s.understanding = false;
    }

    // Runs one full turn with the harness's own services, using whatever state earlier turns left
    // behind.
    Conversation::TurnEnd say(const QString& sentence)
    {
        session.state.inputText = sentence;
        return Conversation::runTurn(session, services);
    }
    /// Writes a record file of the app folder from plain record lines ("|word|").
    void writeRecordFile(const QString& relativePath, const QStringList& plainLines)
    {
        const QString path = dir.filePath(relativePath);
        // Creates the missing subfolders, such as "databaze", before the file is opened.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Pre-incrementing gives the first line key 1, the second key 2, and so on. Each line is
        // then encoded and ended with CR LF.
        std::int16_t key = 0;
        for (const QString& line : plainLines)
            file.write(Core::encodeRecordLine(line, ++key) + "\r\n");
    }
    // Both return references into the session, so they show the latest turn's values.
    const QString& answer() const { return session.state.answer; }
    const QString& tag() const { return session.state.answerTag; }
};
