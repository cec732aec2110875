#pragma once

#include "core/ConversationState.h"
#include "core/Services.h"

namespace Personality {

/// Start of a turn: level 0 becomes 3, both impulses take the standing push of −0.5,
/// and the working value and label are computed.
void startTurnMood(Core::ConversationState& state);
/// The nature in force, read from the check marks of the nature menu (last checked wins).
void readNatureFromMenu(Core::ConversationState& state);
/// After the stages: the nature takes the impulses into the components.
void settleMood(Core::ConversationState& state, Core::Random& random);
/// After presenting: clamp, label and level.
void finishMood(Core::ConversationState& state);
/// Start-up: the components follow the stored level ("Values"/"Nalada"); empty counts as "3".
void restoreMood(Core::ConversationState& state, const QString& storedLevel);

/// (A + B) / 2, halved to four places.
Core::Decimal4 moodValueOf(const Core::ConversationState& state);
/// The label for a value at the start of a turn (atEnd: the end-of-turn table); `current` when none fits.
QString moodLabelFor(Core::Decimal4 value, const QString& current, bool atEnd);
/// 1 "Skvělá" … 5 "Hrozná", 0 for anything else.
int moodLevelOf(const QString& label);
const QString& moodLabelOfLevel(int level);

} // namespace Personality
