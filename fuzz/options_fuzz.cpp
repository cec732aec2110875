// Arbitrary command lines for drmlik-chat (arguments split at NUL bytes): the parse either stops
// with a usage error or help, or gives options that hold what the command line said.
#include "app/chat/ChatOptions.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "drmlik-chat";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QStringList arguments{QStringLiteral("drmlik-chat")};
    for (const QByteArray& part : QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0'))
        arguments << QString::fromUtf8(part);
    const ParsedOptions parsed = parseChatOptions(arguments);
    if (parsed.exitCode) {
        if (*parsed.exitCode != 0 && *parsed.exitCode != kExitUsage)
            std::abort();
        if (*parsed.exitCode == kExitUsage && parsed.error.isEmpty())
            std::abort();
        return 0;
    }
    if (!parsed.error.isEmpty() || !parsed.output.isEmpty() || (parsed.options.now && !parsed.options.now->isValid()))
        std::abort();
    return 0;
}
