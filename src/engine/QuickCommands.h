#pragma once

#include "Turn.h"

namespace Engine {

/// Web address, program launch, arithmetic and input mask on the lower-cased input text.
void runQuickCommands(Turn& turn);

} // namespace Engine
