#pragma once

#include "FakeServices.h"
#include "QtPrinters.h"
#include "ScriptedRandom.h"

#include "core/Session.h"
#include "core/Turn.h"
#include "turn/InputPreparation.h"

#include <QTemporaryDir>

/// A hand-built state for calling one stage: a session in an empty app folder, the sentence
/// prepared as the turn prepares it, nothing else of a turn run.
struct StageHarness : FakeServices<ScriptedRandom>
{
    QTemporaryDir dir;
    Core::Session session;
    Core::Turn turn{session, services};
    Core::ConversationState& s = session.state;

    StageHarness()
    {
        session.appDir = dir.path();
        s.user = {QStringLiteral("Josef"), QStringLiteral("01.05"), QStringLiteral("Josefe"), QStringLiteral("Muž")};
        s.bot = {QStringLiteral("Jan"), QStringLiteral("Honzo")};
    }

    /// The sentence as typed, prepared into the word tables; a final "?" makes it a question.
    void sentence(const QString& typed)
    {
        s.rawSentence = typed;
        s.isQuestion = typed.endsWith(u'?');
        s.inputText = Conversation::lowerCased(typed);
        Conversation::prepareInput(s);
    }
};
