#pragma once

#include "FakeFrontend.h"
#include "QtPrinters.h"
#include "FakePlatform.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "engine/TurnPipeline.h"
#include "core/RecordCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

/// A session with fakes in a temporary app folder; `say` runs one turn.
struct TurnHarness
{
    QTemporaryDir dir;
    FakeFrontend frontend;
    FakePlatform platform;
    Engine::FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0))};
    Engine::Random random{1};
    Engine::MemorySettingsStore settings;
    Engine::Services services{frontend, platform, clock, random, settings};
    Engine::Session session;

    TurnHarness()
    {
        session.appDir = dir.path();
        auto& s = session.state;
        s.user = {QStringLiteral("Josef"), QStringLiteral("01.05"), QStringLiteral("Josefe"), QStringLiteral("Muž")};
        s.bot = {QStringLiteral("Jan"), QStringLiteral("Honzo")};
        s.menus.fastWrite = true;
        s.menus.knowledgeGenius = true;
    }

    Engine::TurnEnd say(const QString& sentence)
    {
        session.state.inputText = sentence;
        return Engine::runTurn(session, services);
    }
    /// Writes a record file of the app folder from plain record lines ("|word|").
    void writeRecordFile(const QString& relativePath, const QStringList& plainLines)
    {
        const QString path = dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        std::int16_t key = 0;
        for (const QString& line : plainLines)
            file.write(Knowledge::encodeRecordLine(line, ++key) + "\r\n");
    }
    const QString& answer() const { return session.state.answer; }
    const QString& tag() const { return session.state.answerTag; }
};
