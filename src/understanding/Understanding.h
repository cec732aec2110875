#pragma once

#include "core/Turn.h"

/// The layer that reads people as they type: questions without "?", word forms, what the user
/// tells about themselves, kindness, numbers and dates in words, everyday greetings.
namespace Understanding {

/// Before the stages. Words of self-harm get a serious answer with the crisis lines whatever
/// the settings say; with the layer on, also what it recognises with certainty: a question about
/// what the user told, arithmetic in words, days until a holiday, sad or good news. It also takes
/// a question typed without "?" as a question and stores what the user tells about themselves.
Core::Outcome answerFirst(Core::Turn& turn);

/// Soon after a crisis answer: an offer of a joke becomes a question of how the person is.
void keepGentle(Core::Turn& turn);

/// Where the turn would end in a generic answer; true when the layer answered instead.
/// Only with the layer on.
bool answerLast(Core::Turn& turn);

} // namespace Understanding
