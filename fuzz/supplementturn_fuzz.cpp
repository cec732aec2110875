// Arbitrary bytes as the supplement file exactly as a turn finds it (no start-up mending), and a
// sentence (the first line) as turns that ask about it and add to it.
#include "TurnFuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const auto [sentence, supplement] = sentenceAndRest(data, size);
    writeBytes(QStringLiteral("doplnky.dbf"), supplement);
    runTurns(sentence, shippedPhrases());
    return 0;
}
