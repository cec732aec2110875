#pragma once
// One conversation on the fuzzing app folder: the understanding layer on, the shipped phrase book
// unless another is given.
#include "FuzzApp.h"

#include "core/Session.h"
#include "knowledge/KnowledgeLoader.h"
#include "turn/TurnPipeline.h"

inline const QHash<QString, QStringList>& shippedPhrases()
{
    static const QHash<QString, QStringList> phrases = [] {
        QFile file(QStringLiteral(DRMLIK_SOURCE_DIR "/data/porozumeni.txt"));
        file.open(QIODevice::ReadOnly);
        return Knowledge::readPhraseBook(file.readAll());
    }();
    return phrases;
}

/// Splits "sentence LF rest" as the targets lay out their input.
inline std::pair<QString, QByteArray> sentenceAndRest(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QString sentence = QString::fromUtf8(lineEnd < 0 ? bytes : bytes.left(lineEnd)).left(79);
    return {sentence, lineEnd < 0 ? QByteArray() : bytes.mid(lineEnd + 1)};
}

/// The sentence as two turns, the second seeing the first one's history.
inline void runTurns(const QString& sentence, const QHash<QString, QStringList>& phrases,
                     const Core::ProgramList& programs = {})
{
    for (const auto& [name, bytes] : turnDataFiles())
        writeBytes(name, bytes);
    SilentFrontend frontend;
    QuietPlatform platform;
    Core::FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)));
    Core::Random random(7);
    Core::MemorySettingsStore settings;
    Core::Services services{frontend, platform, clock, random, settings};
    Core::Session session;
    session.appDir = fuzzAppDir().path();
    session.knowledge.phrases = phrases;
    auto& s = session.state;
    s.user = {QStringLiteral("Josef"), QStringLiteral("12.12"), QStringLiteral("Josefe"), QStringLiteral("Muž")};
    s.bot = {QStringLiteral("Jan"), QStringLiteral("Honzo")};
    s.menus.fastWrite = true;
    s.menus.knowledge = Core::KnowledgeItem::Genius;
    s.understanding = true;
    s.programs = programs;
    for (int turn = 0; turn < 2; ++turn) {
        s.inputText = sentence;
        if (Conversation::runTurn(session, services) != Conversation::TurnEnd::Continue)
            break;
    }
}
