#pragma once

#include "core/Turn.h"

namespace Conversation {

/// Thrown when a started program's list entry asks this program to end at once.
struct ProgramEndsAtOnce
{
};

/// Web address, program launch, arithmetic and input mask on the lower-cased input text.
Core::Outcome runQuickCommands(Core::Turn& turn);

} // namespace Conversation
