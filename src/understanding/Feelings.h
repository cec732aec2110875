#pragma once

#include "Phrases.h"
#include "core/Turn.h"

namespace Understanding {

/// Thoughts of self-harm: a serious answer with the crisis lines; true when it answered.
bool answerSelfHarm(Core::Turn& turn, const Signals& heard);

/// Sad or serious news gets kindness, good news joy; true when it answered.
bool answerNews(Core::Turn& turn, const Signals& heard);

} // namespace Understanding
