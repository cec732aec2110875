#pragma once

#include "ConversationState.h"
#include "Services.h"
#include "Session.h"

namespace Core {

/// What a stage says about the stages after it; each value includes the ones before it.
/// The turn's table of stages says which stages each of them skips.
enum class Outcome {
    Continue, // nothing
    Answered, // an answer stands: the stages for unanswered sentences are skipped
    Settled,  // the answer is settled: only the knowledge stages may still better it
    Done,     // the search for an answer ends here
};

/// A fact about themselves the user stated, as the understanding layer took it in.
struct Understood
{
    enum class Fact { None, AlreadyKnown, New };
    Fact fact = Fact::None;
    QString kind;  // of a new fact: what it tells ("vek", "zvire", …)
    QString value;
};

/// The record every stage of one turn works on.
struct Turn
{
    Session& session;
    Services& services;
    ConversationState& state;

    bool programEnd = false;
    bool inputBlockRequest = false;
    int fallbackDraw = 0;
    bool serious = false; // a kind or crisis answer: no teasing remark, no ending in a huff
    bool gentle = false;   // a turn soon after a crisis answer: no joke offer, insult reply or prank
    Understood understood; // what the understanding layer took in before the stages, for its last word
    // The intent model's reading of the sentence, worked out once per turn.
    bool intentRead = false;
    int intent = -1;
    float intentScore = 0;
    int runnerUpIntent = -1;
    float runnerUpScore = 0;

    Turn(Session& s, Services& svc) : session(s), services(svc), state(s.state) {}
    /// A turn on another state: a stage asked on the side answers there.
    Turn(Session& s, Services& svc, ConversationState& scratch) : session(s), services(svc), state(scratch) {}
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
