/*
 * Tests whole conversation turns and the steps inside them. AppFolder gives each test a
 * TurnHarness with the few data files a statement turn reads, and TurnPipeline makes it a fixture.
 * h.say runs a full turn and returns its TurnEnd, h.answer and h.tag read the result, the fake
 * frontend records boxes, presented text, pauses and history, and the fake platform records calls.
 * Other tests call single steps directly through a Core::Turn: key-mashing detection, the
 * repetition step, presenting with typing pauses, picking the male or female variant of an answer,
 * finding web addresses, and writing the transcript in Windows-1250.
 */
#include "fakes/TurnHarness.h"

#include "turn/Presentation.h"
#include "turn/Repetition.h"
#include "turn/SmallTalk.h"
#include "core/Transcript.h"
#include "core/Windows1250.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Core::Decimal4;
using Conversation::TurnEnd;

namespace {

// An app folder with the few data files every statement turn reads.
struct AppFolder
{
    TurnHarness h;
    AppFolder()
    {
        // Each data file is written as a list of records; doplnky.dbf is only created, left empty.
        h.writeRecordFile(u"databaze/datnad.dbf"_s, {u"|debil|"_s});
        h.writeRecordFile(u"databaze/neslova.dbf"_s, {u"|to|"_s, u"|tady|"_s});
        QFile(h.dir.filePath(u"doplnky.dbf"_s)).open(QIODevice::WriteOnly);
    }
    Core::ConversationState& state() { return h.session.state; }
};

struct TurnPipeline : ::testing::Test, AppFolder
{
};

TEST_F(TurnPipeline, EmptyLineGetsTheRemarkOnlyWhenTyping)
{
    state().menus.fastWrite = false;
    // With typing on, an empty line gets its own remark and is recorded as three dots in history
    // and as the previous sentence.
    EXPECT_EQ(h.say(QString()), TurnEnd::Continue);
    EXPECT_EQ(h.answer(), u"Nemáš slov, co?"_s);
    EXPECT_EQ(h.frontend.history.first(), u"..."_s);
    EXPECT_EQ(state().previousSentence, u"..."_s);

    state().menus.fastWrite = true;
    h.say(QString());
    // With fast writing on, the empty line falls through to the generic not-understood tag
    // instead.
    EXPECT_EQ(h.tag(), u"nechapu"_s);
    EXPECT_NE(h.answer(), u"Nemáš slov, co?"_s);
}

TEST_F(TurnPipeline, ExitPhraseEndsAfterTheFarewellBox)
{
    // The exit phrase ends the session after this turn with one farewell box and nothing
    // presented.
    EXPECT_EQ(h.say(u"Konec!"_s), TurnEnd::EndAfterTurn);
    ASSERT_EQ(h.frontend.boxes.size(), 1);
    EXPECT_EQ(h.frontend.boxes[0].title, u"Čau"_s);
    EXPECT_TRUE(h.frontend.presented.isEmpty());

    // At the worst mood with both components at 7 the farewell box has a different title.
    state().moodLevel = 5;
    state().moodComponentA = state().moodComponentB = Decimal4::fromInt(7);
    EXPECT_EQ(h.say(u"KONEC"_s), TurnEnd::EndAfterTurn);
    EXPECT_EQ(h.frontend.boxes.last().title, u"Sbohem"_s);

    // The exit word followed by more words is not an exit phrase, so the turn goes on.
    EXPECT_EQ(h.say(u"konec hry"_s), TurnEnd::Continue);
}

struct SmallTalkCase
{
    const char* name;
    QString sentence;
    int moodLevel;
    QString answer;
    QString tag;
};

class SmallTalk : public ::testing::TestWithParam<SmallTalkCase>
{
};

TEST_P(SmallTalk, AnswersWhenNothingElseDid)
{
    const SmallTalkCase& c = GetParam();
    AppFolder conversation;
    auto& s = conversation.state();
    s.moodLevel = static_cast<std::uint8_t>(c.moodLevel);
    // Start components for mood levels 1 to 5, so the components agree with the level; index 0 is
    // not used by the rows.
    const std::array<int, 6> start{0, -7, -4, 0, 4, 7};
    s.moodComponentA = s.moodComponentB = Decimal4::fromInt(start[c.moodLevel]);
    conversation.h.say(c.sentence);
    EXPECT_EQ(conversation.h.answer(), c.answer);
    EXPECT_EQ(conversation.h.tag(), c.tag);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SmallTalk,
    ::testing::Values(SmallTalkCase{"thanks_worst", u"Díky!"_s, 5, u"MÁŠ ZAČ."_s, u"dik"_s},
                      SmallTalkCase{"thanks_best", u"Díky!"_s, 1, u"Vůbec není zač."_s, u"dik"_s},
                      SmallTalkCase{"apology", u"Omlouvám se"_s, 3, u"Dobrý. Omluva se přijímá."_s, u"omluva"_s},
                      SmallTalkCase{"question_word", u"Jak to?"_s, 3, u"Nějak."_s, u"nejak"_s},
                      SmallTalkCase{"first_question_word", u"kam a jak?"_s, 3, u"Kam chceš."_s, u"kamchces"_s},
                      SmallTalkCase{"agreement", u"To je pravda"_s, 3, u"A já ti budu odporovat, není."_s, u"neni"_s},
                      SmallTalkCase{"wanting", u"Chceš?"_s, 2, u"Ne, nechci."_s, u"neni"_s},
                      SmallTalkCase{"yes", u"ano"_s, 3, u"Tak jo, no."_s, u"ano"_s},
                      SmallTalkCase{"no", u"ne"_s, 3, u"Ale ano."_s, u"ne"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnPipeline, DataFileEndingEarlyHandsOverWithTheImpulsesCleared)
{
    // Truncating the file to empty makes the turn hand over to registration with both mood
    // impulses cleared.
    QFile(h.dir.filePath(u"databaze/datnad.dbf"_s)).open(QIODevice::WriteOnly | QIODevice::Truncate);
    EXPECT_EQ(h.say(u"jak?"_s), TurnEnd::Reregister);
    EXPECT_EQ(state().moodImpulseA, Decimal4());
    EXPECT_EQ(state().moodImpulseB, Decimal4());
}

TEST_F(TurnPipeline, FallbackWhenNoRuleHolds)
{
    // Each word only resembles a small-talk trigger, the bare verb, the doubled yes and the
    // question word without a question mark, and each falls to the not-understood tag.
    for (const QString& sentence : {u"omlouvám"_s, u"ano ano"_s, u"jak"_s}) {
        h.say(sentence);
        EXPECT_EQ(h.tag(), u"nechapu"_s) << sentence.toStdString();
    }
}

TEST_F(TurnPipeline, ApologyGivesHiddenIconsBackEvenWithoutPranks)
{
    // Pranks are off, yet the apology still appends the icon sentence, clears the flag and asks
    // the platform to show icons.
    state().pranksAllowed = false;
    state().desktopIconsHidden = true;
    h.say(u"promiň"_s);
    EXPECT_TRUE(h.answer().endsWith(u" No, ale tady máš ty ikony."_s));
    EXPECT_FALSE(state().desktopIconsHidden);
    EXPECT_TRUE(h.platform.calls.contains(u"show icons"_s));
}

TEST(KeyMashing, FourEqualCharactersInALongWord)
{
    // Eleven equal letters count but ten do not, and a word with only doubled letters does not;
    // the 61-character word built from a repeated alphabet counts although no letter repeats next
    // to itself.
    const std::vector<std::pair<QStringList, bool>> cases{
        {{u"aaaaaaaaaaa"_s}, true},
        {{u"aaaaaaaaaa"_s}, false},
        {{u"nejjednodussi"_s}, false},
        {{QString(61, u'x').replace(0, 61, QString(u"abcdefghij"_s).repeated(7).left(61))}, true},
        {{u"abcdefghijkk"_s, u"kkabcdefghij"_s}, true}, // the run carries over between long words
        {{u"abcdefghijkk"_s, u"kk"_s, u"kabcdefghij"_s}, false},
    };
    for (const auto& [words, expected] : cases) {
        Core::ConversationState s;
        // Words are stored from index 1.
        for (int i = 0; i < words.size(); ++i)
            s.words[i + 1] = words[i];
        EXPECT_EQ(Conversation::isKeyMashing(s), expected) << words.join(u' ').toStdString();
        // A detected mash also sets the answer tag to datlovani.
        EXPECT_EQ(s.answerTag == u"datlovani", expected);
    }
}

TEST_F(TurnPipeline, RepetitionEscalatesAndEndsOnTheFourth)
{
    auto& s = state();
    s.isQuestion = true;
    const QStringList expected{QString(), u"Na to ses už ptal."_s,
                               u"Jestli mne s tím nepřestaněš obtěžovat, tak ti zformátuju disk."_s,
                               u"Jestli se nepřestaneš ptát furt dokola, tak ti ten disk fakt zformátuju."_s,
                               u"!!!!!!!!!"_s};
    // The same answer and tag five times running: the first pass leaves the answer alone, the next
    // three escalate, and the fifth ends the session with a box.
    for (int time = 0; time < 5; ++time) {
        Core::Turn turn(h.session, h.services);
        // Answer and tag are set again each time because the step replaces them when it steps in.
        s.answer = u"Dnes má svátek Adam."_s;
        s.answerTag = u"svatek"_s;
        const bool ends = Conversation::runRepetitionStep(turn);
        EXPECT_EQ(ends, time == 4);
        if (time > 0) {
            EXPECT_EQ(s.answer, expected[time]);
        }
    }
    EXPECT_EQ(h.frontend.boxes.last().title, u"Jan :-("_s);
    EXPECT_EQ(h.frontend.boxes.last().text, u"Tak ty toho nenecháš? Já s tebou končím, sbohem."_s);
}

TEST_F(TurnPipeline, RepetitionCountsTheBaseTagOfSuffixedAnswers)
{
    auto& s = state();
    s.isQuestion = false;
    // Tags with a suffix count by their base, so hudbae1 and hudban2 are the same answer repeated,
    // recorded as hudba in the tag history.
    for (const QString& tag : {u"hudbae1"_s, u"hudban2"_s}) {
        Core::Turn turn(h.session, h.services);
        s.answer = u"Hudba je fajn."_s;
        s.answerTag = tag;
        s.answerTagHasSuffix = true;
        Conversation::runRepetitionStep(turn);
    }
    EXPECT_EQ(s.answer, u"Jo, já vím, to už jsem slyšel."_s);
    EXPECT_EQ(s.answerTag, u"opakovani"_s);
    EXPECT_EQ(s.answerTagHistory[1], u"hudba"_s);
    // The repeated statement also pushes mood impulse A up by 1.
    EXPECT_EQ(s.moodImpulseA, Decimal4::fromInt(1));
}

TEST_F(TurnPipeline, TypingWaitsAfterEveryCharacterButBlanks)
{
    auto& s = state();
    s.menus.fastWrite = false;
    s.typingDelay = 15;
    Core::Turn turn(h.session, h.services);
    s.rawSentence = u"x"_s;
    s.answer = u"Ahoj ty tu"_s;
    Conversation::presentAnswer(turn);
    // The answer has 10 characters of which 2 are blanks, giving 8 pauses of 0.015 s from a delay
    // of 15.
    EXPECT_EQ(h.frontend.pauses, QList<double>(8, 0.015));
    EXPECT_EQ(h.frontend.presented.last(), u"Ahoj ty tu"_s);
}

TEST_F(TurnPipeline, GenderPickAndTheTwoSlashError)
{
    auto& s = state();
    Core::Turn turn(h.session, h.services);
    s.answer = u"Jsi hodný./Jsi hodná."_s;
    // Variant 1 is the text before the slash and 2 the text after it; two slashes leave the answer
    // as it is and raise one error box.
    EXPECT_EQ(Conversation::pickGenderVariant(turn, 1), u"Jsi hodný."_s);
    EXPECT_EQ(Conversation::pickGenderVariant(turn, 2), u"Jsi hodná."_s);
    s.answer = u"a/b/c"_s;
    EXPECT_EQ(Conversation::pickGenderVariant(turn, 1), u"a/b/c"_s);
    ASSERT_EQ(h.frontend.boxes.size(), 1);
    EXPECT_EQ(h.frontend.boxes[0].text, u"Chyba L2+, prosím, nahlaste tuto skutečnost autorovi."_s);
}

TEST_F(TurnPipeline, GenderPickInEveryModeOfPresenting)
{
    auto& s = state();
    const struct
    {
        bool fastWrite;
        bool animations;
        const char16_t* sex;
        const char16_t* shown;
    } cases[] = {
        {true, false, u"Žena", u"Ty jsi taky moc hodná."}, {true, false, u"Muž", u"Ty jsi taky moc hodný."},
        {false, false, u"Žena", u"Ty jsi taky moc hodná."}, {false, true, u"Muž", u"Ty jsi taky moc hodný."},
    };
    for (const auto& c : cases) {
        Core::Turn turn(h.session, h.services);
        s.menus.fastWrite = c.fastWrite;
        s.menus.animations = c.animations;
        s.typingDelay = 0;
        s.user.sex = QString::fromUtf16(c.sex);
        s.answer = u"Ty jsi taky moc hodný./Ty jsi taky moc hodná."_s;
        Conversation::presentAnswer(turn);
        EXPECT_EQ(h.frontend.presented.last(), QString::fromUtf16(c.shown)) << c.fastWrite;
        EXPECT_EQ(s.answer, QString::fromUtf16(c.shown));
    }
    EXPECT_TRUE(h.frontend.boxes.isEmpty());
}

TEST_F(TurnPipeline, PathsAndAddressesAreNeverSplit)
{
    // Removing the file makes the turn answer with the open-failure message, whose path contains
    // slashes that must not be read as a variant separator.
    QFile::remove(h.dir.filePath(u"databaze/datnad.dbf"_s));
    state().user.sex = u"Žena"_s;
    for (bool fastWrite : {true, false}) {
        state().menus.fastWrite = fastWrite;
        state().typingDelay = 0;
        h.say(u"to je dobrý den"_s);
        EXPECT_EQ(h.answer(), u"Nemohl být otevřen soubor:'"_s + h.dir.path() +
                                  u"/databaze/datnad.dbf'. Ujistěte se, že existuje!!"_s);
        h.say(u"spusť ./neni.exe"_s);
        EXPECT_EQ(h.answer(), u"Nemohl být otevřen soubor:'./neni.exe'. Ujistěte se, že existuje!!"_s);
        h.say(u"spusť /usr/bin/neni.exe"_s);
        EXPECT_EQ(h.answer(), u"Nemohl být otevřen soubor:'/usr/bin/neni.exe'. Ujistěte se, že existuje!!"_s);
    }
    // No error box across all six turns shows no path was split.
    EXPECT_TRUE(h.frontend.boxes.isEmpty()) << h.frontend.boxes.first().text.toStdString();

    // An address inside an answer stays whole, and a pair around it is still picked.
    Core::Turn turn(h.session, h.services);
    // The slashes inside the address stay whole, while the slash after že? still separates the two
    // variants.
    state().answer = u"Byl jsi na https://a.cz/b/c, že?/Byla jsi na www.a.cz/b/c, že?"_s;
    EXPECT_EQ(Conversation::pickGenderVariant(turn, 2), u"Byla jsi na www.a.cz/b/c, že?"_s);
    EXPECT_TRUE(h.frontend.boxes.isEmpty());
}

// The scan finds what the pattern "(?:[a-z][a-z0-9+.-]*://|www\\.)\\S+" (any case) finds.
TEST(WebAddresses, FoundAsThePatternFindsThem)
{
    // The regular expression is the reference; the texts cover empty input, bare schemes,
    // uppercase, Unicode case folding, unusual whitespace, vertical tab and form feed, and a
    // character outside the Basic Multilingual Plane.
    static const QRegularExpression pattern(u"(?:[a-z][a-z0-9+.-]*://|www\\.)\\S+"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QStringList texts{
        u""_s, u"Ahoj, jak se máš?"_s, u"Jsi hodný./Jsi hodná."_s,
        u"Viz https://a.cz/b/c, že?"_s, u"Byla jsi na WWW.a.cz/b a pak na www.b.cz"_s,
        u"http://"_s, u"http:// x"_s, u"www. nic"_s, u"www."_s, u"wwww.a.cz"_s, u"://x"_s, u"1http://a"_s,
        u"x-y.z+1://q/r s"_s, u"git+ssh://host/cesta\tdalší"_s, u"mailto:/a ftp:/b"_s, u"http:/a/b"_s,
        u"www.x:// y"_s, u"www.x://y"_s, u"adresa:https://a.cz/b"_s, u"a://b c://d"_s,
        u"hTTpS://A.cz\nwww.b.cz\r\nc"_s, u"\u212Aa://x \u017F://y"_s, u"http://a\u00A0b\u2003c d"_s,
        u"http://a\u000Bb\u000Cc"_s, u"ž://a é://b čhttp://c"_s, u"http://😀/a b"_s,
    };
    for (const QString& text : texts) {
        QList<std::pair<qsizetype, qsizetype>> expected;
        for (auto it = pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            expected.append({match.capturedStart(), match.capturedLength()});
        }
        // webAddresses returns start and length pairs in UTF-16 units, the same units
        // QRegularExpression reports.
        EXPECT_EQ(Conversation::webAddresses(text), expected) << text.toStdString();
    }
}

TEST_F(TurnPipeline, BirthdayWishOnTheFirstAnswerOnly)
{
    // The harness clock is on 12.12, so the birthday wish is added to the first answer and not to
    // the second.
    state().user.birthDate = u"12.12"_s;
    h.say(u"ano"_s);
    EXPECT_EQ(h.answer(), u"Tak jo, no. Jo, a všechno nejlepší k tvým narozeninám."_s);
    h.say(u"ano"_s);
    EXPECT_EQ(h.answer(), u"Tak jo, no."_s);
}

TEST_F(TurnPipeline, BoredomBeyondTenEndsAtOnce)
{
    state().nature = u"Umírněná"_s;
    // With both components at 11 and this nature, boredom ends the session at once with a box and
    // nothing presented.
    state().moodComponentA = state().moodComponentB = Decimal4::fromDouble(11);
    EXPECT_EQ(h.say(u"ano"_s), TurnEnd::EndAtOnce);
    EXPECT_EQ(h.frontend.boxes.last().title, u"Nuda"_s);
    EXPECT_TRUE(h.frontend.presented.isEmpty());
}

// Reads the transcript back, expects it to end in CRLF, decodes it as Windows-1250 and drops the
// empty piece after the last line break.
QStringList transcriptLines(const TurnHarness& h)
{
    QFile file(h.dir.filePath(u"pokec.txt"_s));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = Core::Windows1250::decode(bytes).split(u"\r\n"_s);
    lines.removeLast();
    return lines;
}

TEST_F(TurnPipeline, TranscriptFramesEveryTurnInWindows1250)
{
    // An empty return means the transcript was opened; the start time and date are passed in as
    // text.
    ASSERT_TRUE(Core::toggleTranscript(h.session, u"9:00:00"_s, u"12.12.2026"_s).isEmpty());
    h.say(u"ano"_s);
    Core::writeTranscriptEnd(h.session, h.clock.now());
    // The frame is a blank-padded header, one line per speaker, and an end line with the harness
    // clock's time; writing the end also turns the transcript menu off.
    EXPECT_EQ(transcriptLines(h),
              (QStringList{u"    "_s, u"Začátek ukládání v 9:00:00,12.12.2026, uživatel: Josef"_s, u"    "_s,
                           u"Josef: \"ano\""_s, u"Jan: \"Tak jo, no.\""_s, u" "_s,
                           u"Konec hovoru v 10:00:00,12.12.2026"_s, u" "_s}));
    EXPECT_FALSE(state().menus.transcript);
}

TEST_F(TurnPipeline, TranscriptEndedBeforeAnyTurnGetsTheTimeOfEnding)
{
    ASSERT_TRUE(Core::toggleTranscript(h.session, u"9:00:00"_s, u"12.12.2026"_s).isEmpty());
    Core::writeTranscriptEnd(h.session, QDateTime(QDate(2026, 12, 13), QTime(0, 5, 7)));
    // The first three header lines are skipped; the end line uses the time passed in, written
    // without a leading zero on the hour.
    EXPECT_EQ(transcriptLines(h).mid(3), (QStringList{u" "_s, u"Konec hovoru v 0:05:07,13.12.2026"_s, u" "_s}));
}

TEST_F(TurnPipeline, UnwritableTranscriptIsReportedAndTheTurnGoesOn)
{
    ASSERT_TRUE(Core::toggleTranscript(h.session, u"9:00:00"_s, u"12.12.2026"_s).isEmpty());
    // Closing the file makes the next write fail, which must raise an error box while the answer
    // is still presented.
    h.session.transcript.close(); // the file went away under us
    h.say(u"ano"_s);
    ASSERT_FALSE(h.frontend.boxes.isEmpty());
    EXPECT_TRUE(h.frontend.boxes.last().text.startsWith(u"Vyskytla se nepředpokládaná chyba,"_s));
    EXPECT_EQ(h.frontend.presented.last(), u"Tak jo, no."_s);

    // The flag is set again so the exit phrase tries to write its end lines and fails in the same
    // way.
    state().menus.transcript = true; // the end lines of an exit phrase fail the same way
    EXPECT_EQ(h.say(u"konec"_s), TurnEnd::EndAfterTurn);
    EXPECT_TRUE(h.frontend.boxes.last().text.startsWith(u"Vyskytla se nepředpokládaná chyba,"_s));
}

} // namespace
