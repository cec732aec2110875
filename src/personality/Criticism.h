#pragma once

#include "core/Turn.h"

namespace Personality {

/// Whom a sentence calls names: "jsem" the user, "jsi" the bot; the last of the two words decides.
enum class SentenceKind { None, Criticism, SelfCriticism };
SentenceKind sentenceKindOf(const Core::ConversationState& state);

/// Insulting words in a statement: an insult answer, or a remark on self-criticism.
/// Answered when any answer stands afterwards.
Core::Outcome criticiseStatement(Core::Turn& turn);
/// Questions that call the bot or the user names. Answered when any answer stands afterwards.
Core::Outcome criticiseQuestion(Core::Turn& turn);

} // namespace Personality
