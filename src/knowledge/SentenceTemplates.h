#pragma once

#include "engine/Turn.h"

namespace Knowledge {

/// Statements answered from the sentence templates.
void matchStatementTemplates(Engine::Turn& turn);

} // namespace Knowledge
