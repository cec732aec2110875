#pragma once

#include "core/Turn.h"

namespace Personality {

/// When a prank's ten-second break happens: after the answer is shown, or at once.
enum class PrankTiming { Statement, Question };

/// The two fixed insult phrases of a statement; Settled when one was answered.
Core::Outcome answerInsultPhrase(Core::Turn& turn);

/// Answers an insult by mood, worsens the mood and rolls for a prank; soon after a crisis
/// answer, calmly instead.
void answerInsult(Core::Turn& turn);

/// A calm answer to an insult, with no change of mood and no prank.
void answerInsultCalmly(Core::Turn& turn);

/// Soon after a crisis answer, "jsem …" of oneself gets kindness instead of a tease.
void answerSelfCriticismKindly(Core::Turn& turn);

/// In the worst mood, with pranks allowed, one draw in ten hides the desktop icons and one in
/// ten takes the keyboard and mouse away for ten seconds; never soon after a crisis answer.
void rollPrank(Core::Turn& turn, PrankTiming timing);

/// The answer column of a mood label: 0 good, 1 middling, 2 awful, -1 for no label.
int moodColumn(const QString& label);

/// True when one of the words 1–40 is in the insult word file; stops at the first one found.
bool containsInsultWord(Core::Turn& turn);

} // namespace Personality
