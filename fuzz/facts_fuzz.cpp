// Arbitrary bytes as the user's own facts file (osobni.txt): read, changed and written back, the
// same facts read again; then a sentence (the first line) as a turn that reads and writes it.
#include "TurnFuzz.h"

#include "understanding/PersonalFacts.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const auto [sentence, facts] = sentenceAndRest(data, size);
    const QString path = Understanding::PersonalFacts::pathFor(fuzzAppDir().path());
    writeBytes(QStringLiteral("osobni.txt"), facts);
    Understanding::PersonalFacts read = Understanding::PersonalFacts::read(path);
    read.add(QStringLiteral("rad"), sentence.left(20).remove(u'\n').remove(u'\r'));
    read.remove(QStringLiteral("jmeno"));
    if (!read.write(path).isEmpty())
        std::abort();
    const Understanding::PersonalFacts again = Understanding::PersonalFacts::read(path);
    if (again.withPrefix({}) != read.withPrefix({}))
        std::abort();
    writeBytes(QStringLiteral("osobni.txt"), facts);
    runTurns(sentence, shippedPhrases());
    return 0;
}
