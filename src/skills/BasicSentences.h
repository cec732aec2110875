#pragma once

#include "core/Turn.h"

namespace Skills {

/// The stage of everyday sentences: runs `answerFromSentenceTable`.
Core::Outcome answerBasicSentence(Core::Turn& turn);

/// The keyword table of everyday sentences; the first row that matches answers and settles.
Core::Outcome answerFromSentenceTable(Core::Turn& turn);
/// How the bot feels, by its mood label; tag "nalada".
void answerHowItFeels(Core::Turn& turn);
/// One of the loaded jokes; tag "vtip".
void tellJoke(Core::Turn& turn);

} // namespace Skills
