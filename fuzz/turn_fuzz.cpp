// Arbitrary input lines through whole turns, with one of the record files read during a turn
// (name days, birthdays, insult words, non-words, corrections) replaced by arbitrary bytes.
// Layout: byte 0 picks the file (or none), then the sentence up to the first LF, then the file.
#include "FuzzApp.h"

#include "core/Session.h"
#include "core/Arithmetic.h"
#include "turn/TurnPipeline.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const qsizetype lineEnd = rest.indexOf('\n');
    const QString sentence = QString::fromUtf8(lineEnd < 0 ? rest : rest.left(lineEnd)).left(79);
    const QByteArray replacement = lineEnd < 0 ? QByteArray() : rest.mid(lineEnd + 1);

    const auto& files = turnDataFiles();
    const int replaced = data[0] % (files.size() + 1) - 1; // -1: none
    for (qsizetype i = 0; i < files.size(); ++i)
        writeBytes(files[i].first, i == replaced ? replacement : files[i].second);
    writeBytes(QStringLiteral("doplnky.dbf"), "Petr\r\nje\r\nchytr\xfd\r\nja\r\njsem\r\nrychly\r\n");

    SilentFrontend frontend;
    QuietPlatform platform;
    Core::FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)));
    Core::Random random(data[0]);
    Core::MemorySettingsStore settings;
    Core::Services services{frontend, platform, clock, random, settings};
    Core::Session session;
    session.appDir = fuzzAppDir().path();
    auto& s = session.state;
    s.user = {QStringLiteral("Josef"), QStringLiteral("12.12"), QStringLiteral("Josefe"), QStringLiteral("Muž")};
    s.bot = {QStringLiteral("Jan"), QStringLiteral("Honzo")};
    s.menus.fastWrite = true;
    s.menus.knowledge = Core::KnowledgeItem::Genius;
    s.menus.grammarCheck = data[0] & 0x80;
    // The same sentence twice: the second turn sees the first one's history.
    for (int turn = 0; turn < 2; ++turn) {
        s.inputText = sentence;
        if (Conversation::runTurn(session, services) != Conversation::TurnEnd::Continue)
            break;
    }

    // The arithmetic parser on its own, commas as decimal points as the quick command hands it over.
    QString expression = sentence;
    expression.replace(u',', u'.');
    if (Core::isArithmetic(expression)) {
        const Core::Calculation result = Core::calculate(expression);
        if (result.kind == Core::Calculation::Kind::Number)
            Core::resultText(result.value);
    }
    return 0;
}
