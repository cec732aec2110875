#pragma once

#include "core/Turn.h"

namespace Teaching {

/// Rewrites misspelt and colloquial words of the word table.
Core::Outcome checkGrammar(Core::Turn& turn);

} // namespace Teaching
