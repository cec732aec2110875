#pragma once

#include "engine/Turn.h"

namespace Personality {

/// The two fixed insult phrases of a statement; Settled when one was answered.
Engine::Outcome answerInsultPhrase(Engine::Turn& turn);

} // namespace Personality
