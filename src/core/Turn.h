#pragma once

#include "ConversationState.h"
#include "Services.h"
#include "Session.h"

namespace Core {

/// What a stage says about the rest of the answering stages.
enum class Outcome { Continue, Settled };

/// The record every stage of one turn works on.
struct Turn
{
    Session& session;
    Services& services;
    ConversationState& state;

    bool answeredEarly = false;
    bool programEnd = false;
    bool inputBlockRequest = false;
    int fallbackDraw = 0;

    Turn(Session& s, Services& svc) : session(s), services(svc), state(s.state) {}
    const QString& appDir() const { return session.appDir; }
    const Core::KnowledgeBase& knowledge() const { return session.knowledge; }
    /// Records which data file is about to be opened and returns its full path.
    QString useDataFile(const QString& backslashPath);
};

} // namespace Core
