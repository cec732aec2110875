#pragma once

#include "core/Turn.h"

namespace Engine {

/// "konec", "tak ahoj" and the other sentences that end the program.
bool isExitPhrase(const QString& normalizedSentence);
/// The farewell box of an exit phrase.
void sayFarewell(Turn& turn);
/// Question words, thanks, apologies, agreement, yes and no, and finally the random fallback.
void answerSmallTalk(Turn& turn);

} // namespace Engine
