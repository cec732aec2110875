#pragma once

#include "core/Turn.h"

namespace Engine {

/// Tags that never count as repetitions.
bool isExemptFromRepetition(const QString& tag);
/// Counts the answer kind in the history and escalates; true when the program must end
/// (the fourth repetition), after its box.
bool runRepetitionStep(Turn& turn);

/// Random typing such as "asdfffffghjkl"; sets the tag "datlovani" when found.
bool isKeyMashing(ConversationState& state);
/// The rebuke for key mashing, by mood level.
void rebukeNonsense(ConversationState& state);

/// The birthday wish on the first answer of the user's birthday.
void addBirthdayWish(ConversationState& state);
/// True (after the "Nuda" box) when the bot is bored beyond bearing.
bool boredomEnds(Turn& turn);
/// A rare remark on how the conversation goes, by mood.
void addRemark(Turn& turn);

} // namespace Engine
