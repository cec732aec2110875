// Arbitrary bytes as the phrase book (porozumeni.txt): read into sections, then a sentence (the
// first line) as turns that match words against it and fill in its answers.
#include "TurnFuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const auto [sentence, book] = sentenceAndRest(data, size);
    runTurns(sentence, Knowledge::readPhraseBook(book));
    return 0;
}
