#pragma once

#include "core/Turn.h"

namespace Skills {

/// Greetings by time of day.
void answerGreeting(Engine::Turn& turn);

} // namespace Skills
