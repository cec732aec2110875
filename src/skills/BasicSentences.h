#pragma once

#include "core/Turn.h"

namespace Skills {

/// The stage of everyday sentences: runs `ZaklVety`.
void answerBasicSentence(Engine::Turn& turn);

/// The keyword table of everyday sentences; the first row that matches answers.
void ZaklVety(Engine::Turn& turn);
/// How the bot feels, by its mood label; tag "nalada".
void JakVede(Engine::Turn& turn);
/// One of the loaded jokes; tag "vtip".
void vtipy(Engine::Turn& turn);

} // namespace Skills
