#pragma once

#include "core/Turn.h"

namespace Knowledge {

/// Questions about mountains, states, persons, things, abbreviations and places.
Core::Outcome answerQuestion(Core::Turn& turn);

} // namespace Knowledge
