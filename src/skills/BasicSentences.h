#pragma once

#include "engine/Turn.h"

namespace Skills {

/// The keyword table of everyday sentences (ZaklVety).
void answerBasicSentence(Engine::Turn& turn);

} // namespace Skills
