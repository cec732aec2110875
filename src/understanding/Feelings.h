#pragma once

#include "Phrases.h"
#include "core/Turn.h"

namespace Understanding {

/// Thoughts of suicide or self-harm, said outright or hinted at: a warm, serious answer with the
/// crisis lines, and gentle turns after it; true when it answered.
bool answerSelfHarm(Core::Turn& turn);

/// Sad or serious news gets kindness, good news joy; true when it answered.
bool answerNews(Core::Turn& turn, const Signals& heard);

} // namespace Understanding
