#pragma once

#include "core/Turn.h"

namespace Skills {

/// Greetings by time of day.
void answerGreeting(Core::Turn& turn);

} // namespace Skills
