#pragma once

#include "ConversationState.h"

#include <QStringView>

#include <initializer_list>

namespace Core {

/// True when `word` is one of the words 1–40 of the word table. An empty word never matches.
bool hasWord(const ConversationState& state, QStringView word);
/// True when every one of `words` occurs among the words 1–40, in any order.
bool hasWords(const ConversationState& state, std::initializer_list<QStringView> words);
/// True when `word` is word 1 and word 2 is empty.
bool isOnlyWord(const ConversationState& state, QStringView word);

} // namespace Core
