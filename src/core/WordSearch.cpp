#include "WordSearch.h"

namespace Core {

bool hasWord(const ConversationState& state, QStringView word)
{
    if (word.isEmpty())
        return false;
    // The length first: most slots are empty, and the comparison call costs more than the test.
    for (int i = 1; i <= kScannedSlots; ++i)
        if (state.words[i].size() == word.size() && state.words[i] == word)
            return true;
    return false;
}

bool hasWords(const ConversationState& state, std::initializer_list<QStringView> words)
{
    for (QStringView word : words)
        if (!hasWord(state, word))
            return false;
    return true;
}

bool isOnlyWord(const ConversationState& state, QStringView word)
{
    return !word.isEmpty() && state.words[1] == word && state.words[2].isEmpty();
}

} // namespace Core
