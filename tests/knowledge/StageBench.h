/*
 * Sets up one turn against an in-memory knowledge base, so a test can call a single knowledge
 * stage directly. The constructor points the session at a temporary folder, sets a salutation,
 * mood level 3 and knowledge level 4, then adds all twenty template tables with no records. A test
 * then fills word slots with words() and adds records with classic() or topic(), which find their
 * table by file name through table(). The turn, state and knowledge members refer into session, so
 * session has to be declared before them, as it is here.
 */
#pragma once

#include "fakes/FakeServices.h"
#include "fakes/ScriptedRandom.h"
#include "fakes/FakeFrontend.h"
#include "fakes/FakePlatform.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/Turn.h"
#include "core/KnowledgeBase.h"

#include <QList>
#include <QTemporaryDir>

/// One turn's record for calling a knowledge stage directly, with the words already prepared;
/// draws give 1 once their script runs out.
struct StageBench : FakeServices<ScriptedRandom>
{
    QTemporaryDir dir;
    Core::Session session;
    // Declared after session because the turn is built from it; moving it above session would bind
    // it to an object not yet constructed.
    Core::Turn turn{session, services};
    Core::ConversationState& s = session.state;
    Core::KnowledgeBase& kb = session.knowledge;

    StageBench()
    {
        // Once the scripted draws run out, every further draw returns 1.
        random.whenOut = 1;
        // App paths resolve under the temporary folder, which is deleted together with the bench.
        session.appDir = dir.path();
        s.user.salutation = QStringLiteral("Josefe");
        s.moodLevel = 3;
        setKnowledge(4);
        for (const auto& [name, words, kind, layout] : tables())
            kb.templates.append({name, words, kind, layout, {}});
    }

    /// The sentence's words in slots 1…; every other slot empty.
    void words(const QString& sentence)
    {
        // Clears every slot first, so no word from an earlier call survives; slot 0 always stays
        // empty.
        s.words.fill({});
        const QStringList list = sentence.split(u' ', Qt::SkipEmptyParts);
        // Stops one slot short of kWordSlots, so words beyond the last slot are dropped without
        // notice.
        for (int i = 0; i < list.size() && i + 1 < Core::kWordSlots; ++i)
            s.words[i + 1] = list[i];
    }

    /// The checked item of "Vzdělanost": 0 "Žádná", 1 "Malá" … 4 "Génius".
    void setKnowledge(int level)
    {
        auto& m = s.menus;
        m.knowledge = Core::knowledgeItemFor(level);
        // Level 0 turns the databases off but still stores knowledge level 1, so the stored level
        // never drops below 1.
        s.databasesOff = level == 0;
        s.knowledgeLevel = level == 0 ? 1 : level;
    }

    Core::TemplateTable& table(const QString& name)
    {
        for (auto& t : kb.templates)
            if (t.fileName == name)
                return t;
        // qFatal aborts the run when no table has this name, so the function never falls off its
        // end without returning a table.
        qFatal("no table %s", qPrintable(name));
    }

    /// A classic record: words, six answers named after the words, and the tag.
    void classic(const QString& name, const QStringList& words, const QString& tag)
    {
        QStringList record = words;
        // For example, words {"ahoj","ty"} give answers "ahoj+ty good1" through "ahoj+ty bad2", so
        // an answer shows which record and which of the six answers was picked.
        const QString key = words.join(u'+');
        for (const char* answer : {"good1", "good2", "average1", "average2", "bad1", "bad2"})
            record << key + u' ' + QString::fromLatin1(answer);
        record << tag;
        table(name).records << record;
    }
    void topic(const QString& name, const QStringList& words, const QString& required, const QString& answer,
               const QString& tag)
    {
        // Topic layout: the words, then the tag the record waits for, its single answer, and its
        // own tag.
        table(name).records << (QStringList(words) << required << answer << tag);
    }

private:
    struct TableInfo
    {
        QString name;
        int words;
        Core::TemplateKind kind;
        Core::TemplateLayout layout;
    };
    static QList<TableInfo> tables()
    {
        using K = Core::TemplateKind;
        using L = Core::TemplateLayout;
        QList<TableInfo> list;
        // For w of 1 the names are datjs, datjsot, datjst and datjsott; for w of 2 to 5 they are
        // int<w>oz, int<w>ot, int<w>ozt and int<w>ott. Each word count gets one table for every
        // mix of statement or question with classic or topic layout.
        for (int w = 1; w <= 5; ++w) {
            const QString stem = w == 1 ? QStringLiteral("datjs") : QStringLiteral("int%1").arg(w);
            const QString mid = w == 1 ? QString() : QStringLiteral("oz");
            list.append({stem + mid, w, K::Statement, L::Classic});
            list.append({stem + QStringLiteral("ot"), w, K::Question, L::Classic});
            list.append({stem + (w == 1 ? QStringLiteral("t") : QStringLiteral("ozt")), w, K::Statement, L::Topic});
            list.append({stem + QStringLiteral("ott"), w, K::Question, L::Topic});
        }
        return list;
    }
};
