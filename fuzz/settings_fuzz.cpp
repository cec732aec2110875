// Arbitrary bytes as the settings INI: read through the store into the profile and the mood, a
// value written back, and every stored number read within its bounds.
#include "FuzzApp.h"

#include "core/IniText.h"
#include "core/Session.h"
#include "turn/Startup.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    writeBytes(QStringLiteral("s.ini"), bytes);
    Core::QtSettingsStore store(fuzzAppDir().filePath(QStringLiteral("s.ini")));
    Core::Session session;
    Conversation::Startup::restoreMood(session, store);
    Conversation::Startup::restoreProfile(session, store);
    Core::settingsComplete(store);
    if (session.state.moodLevel > 5 || session.state.typingDelay < 0 ||
        session.state.typingDelay > Core::kMaxTypingDelay)
        std::abort();
    // Each value alone, as a hand-edited store may hold it.
    const QString text = QString::fromUtf8(bytes);
    const int delay = Core::typingDelayFrom(text);
    if (delay < 0 || delay > Core::kMaxTypingDelay)
        std::abort();
    Core::MemorySettingsStore memory;
    memory.write(QStringLiteral("Values"), QStringLiteral("Nalada"), text);
    memory.write(QStringLiteral("Options"), QStringLiteral("SpeedText"), text);
    memory.write(QStringLiteral("Options"), QStringLiteral("Knowledge"), text);
    memory.write(QStringLiteral("Options"), QStringLiteral("Transparency"), text);
    Conversation::Startup::restoreMood(session, memory);
    Conversation::Startup::restoreProfile(session, memory);
    store.write(QStringLiteral("Values"), QStringLiteral("Nalada"), QString::number(session.state.moodLevel));
    // A value changed in place reads back as written, whatever else the file holds.
    const QString value = text.left(40);
    const QByteArray changed = Core::withIniValues(bytes, {{QStringLiteral("Options"), QStringLiteral("MyName"), value}});
    if (Core::parseIni(changed).value(QStringLiteral("Options/MyName")) != value)
        std::abort();
    return 0;
}
