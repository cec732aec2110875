/*
 * Runs test conversations on a private copy of the shipped data: the constructor copies the data
 * files into a temporary directory, loads the knowledge base from it and sets a fixed user, bot
 * and menu state. say and sayFirst then run single turns on that one session, so state carries
 * from sentence to sentence. The services use fakes, a fixed clock and a seeded random source.
 */
#pragma once

#include "fakes/FakeFrontend.h"
#include "fakes/FakePlatform.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "knowledge/KnowledgeLoader.h"
#include "turn/TurnPipeline.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

// A conversation on a copy of the shipped app folder, so nothing is written beside the program.
struct ShippedConversation
{
    // Deleted with the struct, taking every file the turns write with it.
    QTemporaryDir dir;
    FakeFrontend frontend;
    FakePlatform platform;
    Core::FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0))};
    Core::Random random{11};
    Core::MemorySettingsStore settings;
    // Binds references to the members above, so it must stay declared after them.
    Core::Services services{frontend, platform, clock, random, settings};
    Core::Session session;
    bool loaded = false;

    enum class Model { Without, With };

    /// Without the intent model the layer's own rules answer alone.
    explicit ShippedConversation(bool understanding = true, const QString& sex = QStringLiteral("Muž"),
                                 Model model = Model::Without)
    {
        const QString from = QStringLiteral(DRMLIK_APP_DIR);
        QStringList files{QStringLiteral("*.dbf"), QStringLiteral("*.txt")};
        if (model == Model::With)
            files << QStringLiteral("*.bin");
        QDirIterator it(from, files, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            // For example, from /app and /app/sub/a.txt the target is the temp path plus
            // /sub/a.txt.
            const QString target = dir.path() + source.mid(from.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(source, target);
        }
        QFile::remove(dir.filePath(QStringLiteral("osobni.txt")));
        // Opening for writing leaves an empty doplnky.dbf in place.
        QFile(dir.filePath(QStringLiteral("doplnky.dbf"))).open(QIODevice::WriteOnly);
        session.appDir = dir.path();
        try {
            Knowledge::SilentLoadProgress silent;
            Knowledge::loadKnowledge(session.appDir, session.knowledge, silent);
            // Stays false when loading throws LoadFailure or yields no phrases; the tests assert
            // on it.
            loaded = !session.knowledge.phrases.isEmpty();
        } catch (const Knowledge::LoadFailure&) {
        }
        auto& s = session.state;
        s.user = {QStringLiteral("Josef"), QStringLiteral("01.05"), QStringLiteral("Josefe"), sex};
        s.bot = {QStringLiteral("Jan"), QStringLiteral("Honzo")};
        s.menus.fastWrite = true;
        s.menus.knowledge = Core::KnowledgeItem::Genius;
        s.menus.nature[0] = true; // Stroj
        s.nature = QStringLiteral("Stroj");
        s.understanding = understanding;
    }

    Conversation::TurnEnd say(const QString& sentence)
    {
        auto& s = session.state;
        s.answerTagHistory.fill({}); // the table is no test of repetition or of a tired bot
        s.moodComponentA = s.moodComponentB = {};
        s.inputText = sentence;
        return Conversation::runTurn(session, services);
    }

    /// The sentence as the first of a conversation: nothing said before it counts.
    Conversation::TurnEnd sayFirst(const QString& sentence)
    {
        auto& s = session.state;
        // Clearing these before say makes the turn see no earlier exchange.
        s.previousSentence.clear();
        s.previousAnswer.clear();
        s.previousAnswerTag.clear();
        return say(sentence);
    }
};

