#pragma once

#include "core/Turn.h"

namespace Conversation {

/// Tags that never count as repetitions.
bool isExemptFromRepetition(const QString& tag);
/// Counts the answer kind in the history and escalates; true when the program must end
/// (the fourth repetition), after its box.
bool runRepetitionStep(Core::Turn& turn);

/// Random typing such as "asdfffffghjkl"; sets the tag "datlovani" when found.
bool isKeyMashing(Core::ConversationState& state);
/// The rebuke for key mashing, by mood level.
void rebukeNonsense(Core::ConversationState& state);

/// The birthday wish on the first answer of the user's birthday.
void addBirthdayWish(Core::ConversationState& state);
/// True (after the "Nuda" box) when the bot is bored beyond bearing.
bool boredomEnds(Core::Turn& turn);
/// A rare remark on how the conversation goes, by mood.
void addRemark(Core::Turn& turn);

} // namespace Conversation
