#pragma once

#include "core/Turn.h"

namespace Personality {

/// Name-day, holiday and birthday questions; Settled when answered.
Core::Outcome answerCalendar(Core::Turn& turn);

} // namespace Personality
