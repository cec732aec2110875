#pragma once

#include "core/Turn.h"
#include "core/TurnFailure.h"

#include <functional>

namespace Knowledge {

/// Runs a knowledge stage under its own failure handler: file failures get the turn's file
/// messages, anything else "Vyskytla se nepředpokládaná chyba,"; then the stage ends and the
/// turn goes on as after a stage that did not answer.
void runGuarded(Core::Turn& turn, const std::function<void()>& stage);

} // namespace Knowledge
