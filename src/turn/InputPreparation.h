#pragma once

#include "core/Turn.h"

namespace Conversation {

/// Lower case, Czech diacritics folded, only a–z, 0–9 and single inner blanks: the form every
/// stage compares words in. The one place where words are folded.
QString foldText(const QString& text);

/// The text in lower case, as QString::toLower gives it; plain and Czech letters are lowered
/// without the full Unicode rules, which any other letter still goes through.
QString lowerCased(const QString& text);

/// Builds the typed word table, the normalized sentence and the word table of the turn.
void prepareInput(Core::ConversationState& state);
/// Laughter such as "chichichi" becomes "cha".
void foldLaughter(Core::ConversationState& state);
/// Rewrites of slots 1–6 that let the knowledge stages see "ty jsi …" and "já jsem …".
void applyCanonicalRewrites(Core::ConversationState& state);

/// The same three as stages of the turn.
Core::Outcome prepareInput(Core::Turn& turn);
Core::Outcome foldLaughter(Core::Turn& turn);
Core::Outcome applyCanonicalRewrites(Core::Turn& turn);

} // namespace Conversation
