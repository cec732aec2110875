// Arbitrary bytes as the settings INI: read through the store into the profile and the mood, a
// value written back, and every stored number read within its bounds.
#include "FuzzApp.h"

#include "core/Session.h"
#include "engine/Startup.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    writeBytes(QStringLiteral("s.ini"), bytes);
    Engine::QtSettingsStore store(fuzzAppDir().filePath(QStringLiteral("s.ini")));
    Engine::Session session;
    Engine::Startup::restoreMood(session, store);
    Engine::Startup::restoreProfile(session, store);
    Engine::settingsComplete(store);
    if (session.state.moodLevel > 5 || session.state.typingDelay < 0 ||
        session.state.typingDelay > Engine::kMaxTypingDelay)
        std::abort();
    // Each value alone, as a hand-edited store may hold it.
    const QString text = QString::fromUtf8(bytes);
    const int delay = Engine::typingDelayFrom(text);
    if (delay < 0 || delay > Engine::kMaxTypingDelay)
        std::abort();
    Engine::MemorySettingsStore memory;
    memory.write(QStringLiteral("Values"), QStringLiteral("Nalada"), text);
    memory.write(QStringLiteral("Options"), QStringLiteral("SpeedText"), text);
    memory.write(QStringLiteral("Options"), QStringLiteral("Knowledge"), text);
    memory.write(QStringLiteral("Options"), QStringLiteral("Transparency"), text);
    Engine::Startup::restoreMood(session, memory);
    Engine::Startup::restoreProfile(session, memory);
    store.write(QStringLiteral("Values"), QStringLiteral("Nalada"), QString::number(session.state.moodLevel));
    return 0;
}
