#pragma once

#include <QStringList>

namespace Personality {

/// True when the folded words speak ill of a group of people: a slur, or a group named
/// (by origin, faith, orientation, disability or sex) together with a word that demeans.
/// What is said so is neither remembered nor repeated.
bool demeansGroup(const QStringList& foldedWords);

/// The bot's plain refusal to remember it.
QString refusalToRemember();

} // namespace Personality
