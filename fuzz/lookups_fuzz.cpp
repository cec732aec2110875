// The address and program look-ups: the first line as a target for the opener (only address
// characters may reach it) and as a command to find on PATH; the rest as the program list, then
// the first line as turns whose quick commands look programs up in it.
#include "TurnFuzz.h"

#include "core/ProgramListFile.h"
#include "platform/LinuxPlatform.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const auto [line, list] = sentenceAndRest(data, size);
    static const QString allowed =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%");
    for (const QChar c : Platform::openerAddress(line))
        if (!allowed.contains(c))
            std::abort();
    Platform::findProgram(line);
    runTurns(line, shippedPhrases(), Core::parseProgramList(list));
    return 0;
}
