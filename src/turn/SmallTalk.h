#pragma once

#include "core/Turn.h"

namespace Conversation {

/// "konec", "tak ahoj" and the other sentences that end the program.
bool isExitPhrase(const QString& normalizedSentence);
/// The farewell box of an exit phrase.
void sayFarewell(Core::Turn& turn);
/// Question words, thanks, apologies, agreement, yes and no, and finally the random fallback.
void answerSmallTalk(Core::Turn& turn);

} // namespace Conversation
