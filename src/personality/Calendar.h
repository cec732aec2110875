#pragma once

#include "core/Turn.h"

namespace Personality {

/// Name-day, holiday and birthday questions; Settled when answered.
Engine::Outcome answerCalendar(Engine::Turn& turn);

} // namespace Personality
