#pragma once

#include "core/Turn.h"

namespace Skills {

/// Greetings by time of day.
Core::Outcome answerGreeting(Core::Turn& turn);

} // namespace Skills
