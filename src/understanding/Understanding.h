#pragma once

#include "core/Turn.h"

/// The layer that reads people as they type: questions without "?", word forms, what the user
/// tells about themselves, kindness, numbers and dates in words, everyday greetings.
namespace Understanding {

/// Words of self-harm get a serious answer with the crisis lines; true when it answered.
/// Runs whatever the settings say.
bool answerCrisis(Engine::Turn& turn);

/// Before the stages, for what the layer recognises with certainty: a question about what the
/// user told, arithmetic in words, sad or good news. Also takes a question typed without "?"
/// as a question and stores what the user tells about themselves.
Engine::Outcome answerFirst(Engine::Turn& turn);

/// Where the turn would end in a generic answer; true when the layer answered instead.
bool answerLast(Engine::Turn& turn);

} // namespace Understanding
