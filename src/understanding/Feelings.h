#pragma once

#include "core/Turn.h"

namespace Understanding {

/// Thoughts of self-harm: a serious answer with the crisis lines; true when it answered.
bool answerSelfHarm(Engine::Turn& turn);

/// Sad or serious news gets kindness, good news joy; true when it answered.
bool answerNews(Engine::Turn& turn);

} // namespace Understanding
