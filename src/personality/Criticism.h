#pragma once

#include "engine/Turn.h"

namespace Personality {

/// Insulting words, self-criticism and compliments in a statement.
void criticiseStatement(Engine::Turn& turn);
/// Questions that call the bot or the user names, or ask what the bot is.
void criticiseQuestion(Engine::Turn& turn);

} // namespace Personality
