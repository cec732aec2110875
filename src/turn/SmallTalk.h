#pragma once

#include "core/Turn.h"

namespace Conversation {

/// "konec", "tak ahoj" and the other sentences that end the program.
bool isExitPhrase(const QString& normalizedSentence);
/// The farewell box of an exit phrase.
void sayFarewell(Core::Turn& turn);
/// Question words, thanks, apologies, agreement, yes and no; true when one of them answered.
bool answerSmallTalk(Core::Turn& turn);
/// The random fallback sentence, by the draw of the turn.
void answerFallback(Core::Turn& turn);

} // namespace Conversation
