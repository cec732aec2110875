#pragma once

#include "core/Turn.h"

#include <QString>

namespace Understanding {

/// The intent the model hears in the sentence and how sure it is; empty name when it has no model.
struct HeardIntent
{
    QString name;
    float score = 0;
};
HeardIntent heardIntent(Core::Turn& turn);

/// The bot's own side of a topic ("bot-jmeno", "bot-nalada") in its voice; true when it answered.
bool answerAsBot(Core::Turn& turn, const QString& botIntent);
/// How likely the model finds thoughts of self-harm in the sentence (0 without a model).
float crisisLikelihood(Core::Turn& turn);

/// Before the specified stages: requests that they misread or answer with a brush-off (the
/// clock, the calendar, the weather, jokes, arithmetic, the bot itself, feelings, farewells),
/// when the model is sure of them. Only with the layer on.
/// A crisis the intent model finds likely, answered before anything else the layer does.
bool answerLikelyCrisis(Core::Turn& turn);
Core::Outcome answerIntentFirst(Core::Turn& turn);

/// In place of the generic endings: every other intent the model is fairly sure of, with an
/// answer in the bot's voice. Only with the layer on; true when it answered.
bool answerIntentLast(Core::Turn& turn);

} // namespace Understanding
