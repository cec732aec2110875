#pragma once

#include "core/Turn.h"

namespace Conversation {

/// The masculine (1) or feminine (2) half of an answer written as "He form./She form.".
QString pickGenderVariant(Core::Turn& turn, int variant);
/// Shows the answer: the empty-line remark, the gender pick, then typing or a fade.
void presentAnswer(Core::Turn& turn);

} // namespace Conversation
