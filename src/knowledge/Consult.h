#pragma once

#include "core/Turn.h"

namespace Knowledge {

/// What the knowledge stages would answer.
struct Reply
{
    QString answer;
    Core::AnswerKind kind = Core::AnswerKind::None;
    QString tag;
    bool tagHasSuffix = false;
    bool skipRepeatCount = false;
};

/// The encyclopedia (for a question) or the sentence templates (for a statement) asked about
/// `words`, worked out on a copy of the turn's state: the turn itself stays as it is.
Reply consult(Core::Turn& turn, const Core::WordSlots& words, bool question);

} // namespace Knowledge
