#pragma once

#include "core/Turn.h"

namespace Personality {

/// Statements that restate or teach a fact; Done when the answer must end the search.
Core::Outcome memoriseStatement(Core::Turn& turn);
/// Questions about something the user taught the bot.
Core::Outcome recallStatement(Core::Turn& turn);

/// One trait the user gave himself ("ja" facts), or "nothing".
QString userTrait(Core::Turn& turn);
/// One trait the user gave the bot ("ty" facts), or "nothing".
QString botTrait(Core::Turn& turn);

} // namespace Personality
