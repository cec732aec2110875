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
    // What a quick command answered; it stays the turn's answer unless a later stage replaces it.
    QString quickCommandAnswer;
    bool serious = false; // a kind or crisis answer: no teasing remark, no ending in a huff
    QString understood;   // what the understanding layer took in before the stages, for its last word
    // The intent model's reading of the sentence, worked out once per turn.
    bool intentRead = false;
    int intent = -1;
    float intentScore = 0;

    Turn(Session& s, Services& svc) : session(s), services(svc), state(s.state) {}
    const QString& appDir() const { return session.appDir; }
    const Core::KnowledgeBase& knowledge() const { return session.knowledge; }
    /// Records which data file is about to be opened and returns its full path.
    QString useDataFile(const QString& backslashPath);
    /// The same for one of the user's own files, which may live apart from the shipped data.
    QString useUserFile(const QString& backslashPath);
    const QString& userFolder() { return session.userFolder(); }
    /// The current data file with its folder, as a message about it names it.
    QString currentDataPath() const;
};

} // namespace Core
