/*
 * Tests the grammar check, which, when menus.grammarCheck is on, rewrites the user's words before
 * the turn is answered. Colloquial endings become standard forms, and a clitic "s" is split off
 * into an appended "jsi". Word pairs from databaze/kompsl.dbf then replace words. The fixture
 * writes that file with three pairs, and wordsOf says a sentence and collects the non-empty word
 * slots 1 to 41. Further tests cover an odd record count, a missing file, files rewritten between
 * turns and a blank record line.
 */
#include "fakes/ScriptedHarness.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct GrammarCheck : ::testing::Test
{
    ScriptedHarness h;
    GrammarCheck()
    {
        h.state().menus.grammarCheck = true;
        // Records pair up in order: sem to jsem, nevim to itself, aha to sem.
        h.writeRecordFile(u"databaze/kompsl.dbf"_s, {u"|sem|"_s, u"|jsem|"_s, u"|nevim|"_s, u"|nevim|"_s, u"|aha|"_s,
                                                     u"|sem|"_s});
    }
    QStringList wordsOf(const QString& sentence)
    {
        h.say(sentence, {1, 10});
        QStringList words;
        for (int i = 1; i <= 41; ++i)
            if (!h.state().words[i].isEmpty())
                words << h.state().words[i];
        return words;
    }
};

TEST_F(GrammarCheck, RewritesTheWords)
{
    const struct
    {
        QString input;
        QStringList words;
    } rows[] = {
        {u"tys blbej"_s, {u"ty"_s, u"blby"_s, u"jsi"_s}},
        {u"cos dělal"_s, {u"co"_s, u"delal"_s, u"jsi"_s}},
        {u"kdo byls"_s, {u"kdo"_s, u"byl"_s, u"jsi"_s}},
        {u"hej dej měj se"_s, {u"hej"_s, u"dej"_s, u"mej"_s, u"se"_s}},
        {u"malej a starej"_s, {u"maly"_s, u"a"_s, u"stary"_s}},
        {u"ej"_s, {u"ej"_s}},
        {u"aha sem tu"_s, {u"sem"_s, u"jsem"_s, u"tu"_s}}, // pairs apply in file order
    };
    // Pairs apply one after another to the whole sentence. In "aha sem tu", sem first becomes
    // jsem, then aha becomes sem, giving "sem jsem tu" rather than "jsem jsem tu".
    for (const auto& row : rows)
        EXPECT_EQ(wordsOf(row.input), row.words) << row.input.toStdString();
}

TEST_F(GrammarCheck, TysBlbejIsCriticism)
{
    h.say(u"tys blbej"_s, {1, 10});
    // The turn answers the rewritten words "ty blby jsi", and they are tagged as an insult.
    EXPECT_EQ(h.tag(), u"nadavka"_s);
}

TEST_F(GrammarCheck, AFullSentenceGetsNoJsi)
{
    QString sentence = u"bys"_s;
    for (int i = 0; i < 39; ++i)
        sentence += u" a"_s;
    const QStringList words = wordsOf(sentence);
    // 40 words fill the sentence, so "bys" loses its "s" but no "jsi" is appended.
    ASSERT_EQ(words.size(), 40);
    EXPECT_EQ(words.first(), u"by"_s);
    EXPECT_FALSE(words.contains(u"jsi"_s));
}

TEST_F(GrammarCheck, OffLeavesTheWordsAlone)
{
    h.state().menus.grammarCheck = false;
    EXPECT_EQ(wordsOf(u"tys blbej"_s), QStringList({u"tys"_s, u"blbej"_s}));
}

TEST_F(GrammarCheck, AnOddCorrectionFileFails)
{
    h.writeRecordFile(u"databaze/kompsl.dbf"_s, {u"|sem|"_s, u"|jsem|"_s, u"|aha|"_s});
    // Three records leave the last one without a partner, and the turn ends with Reregister.
    EXPECT_EQ(h.say(u"ahoj"_s), Conversation::TurnEnd::Reregister);
    QFile::remove(h.path(u"databaze/kompsl.dbf"_s));
    h.say(u"ahoj"_s);
    // With the file gone, the answer names its path and asks the user to make sure it exists.
    EXPECT_TRUE(h.answer().endsWith(u"/databaze/kompsl.dbf'. Ujistěte se, že existuje!!"_s));
}

} // namespace

namespace {

TEST_F(GrammarCheck, PairsActInFileOrderOnEarlierResults)
{
    h.writeRecordFile(u"databaze/kompsl.dbf"_s, {u"|a|"_s, u"|b|"_s, u"|b|"_s, u"|c|"_s, u"|x|"_s, u"|y|"_s, u"|y|"_s,
                                                 u"|x|"_s});
    // a→b then b→c turns both words into c; x→y then y→x turns both back into x.
    EXPECT_EQ(wordsOf(u"a b x y"_s), QStringList({u"c"_s, u"c"_s, u"x"_s, u"x"_s}));
    h.writeRecordFile(u"databaze/kompsl.dbf"_s, {u"|b|"_s, u"|c|"_s, u"|a|"_s, u"|b|"_s});
    // b→c runs before a→b, so the b made from a stays b.
    EXPECT_EQ(wordsOf(u"a b"_s), QStringList({u"b"_s, u"c"_s}));
}

TEST_F(GrammarCheck, ARewrittenFileIsReadAfresh)
{
    // Same length, other words: what a reader going through the file would see, every turn.
    h.writeRecordFile(u"databaze/kompsl.dbf"_s, {u"|aa|"_s, u"|bb|"_s});
    EXPECT_EQ(wordsOf(u"aa"_s), QStringList{u"bb"_s});
    h.writeRecordFile(u"databaze/kompsl.dbf"_s, {u"|aa|"_s, u"|cc|"_s});
    EXPECT_EQ(wordsOf(u"aa"_s), QStringList{u"cc"_s});
    QFile(h.path(u"databaze/kompsl.dbf"_s)).open(QIODevice::WriteOnly | QIODevice::Truncate);
    // An empty file gives no pairs and is not an error.
    EXPECT_EQ(wordsOf(u"aa"_s), QStringList{u"aa"_s}); // no pairs, no failure
}

TEST_F(GrammarCheck, AFileRewrittenAfterRestingIsReadAfresh)
{
    // Once a file has rested, its status vouches for the kept lines; a rewrite of the same
    // length must still be seen at the next turn.
    h.writeRecordFile(u"databaze/kompsl.dbf"_s, {u"|aa|"_s, u"|bb|"_s});
    // Ages the files on the harness clock, so the next reads see a file that has rested.
    h.clock.ageFiles(2100);
    EXPECT_EQ(wordsOf(u"aa"_s), QStringList{u"bb"_s});
    EXPECT_EQ(wordsOf(u"aa"_s), QStringList{u"bb"_s});
    h.writeRecordFile(u"databaze/kompsl.dbf"_s, {u"|aa|"_s, u"|cc|"_s});
    // A rewrite of the same length after resting is still seen at the next turn.
    EXPECT_EQ(wordsOf(u"aa"_s), QStringList{u"cc"_s});
}

TEST_F(GrammarCheck, AnUnreadableLineFailsWhereItIsReached)
{
    QFile file(h.path(u"databaze/kompsl.dbf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Records 1, 2 and 4 with a blank line in place of the third; reading fails at that blank
    // line.
    file.write(Core::encodeRecordLine(u"|aa|"_s, 1) + "\r\n" + Core::encodeRecordLine(u"|bb|"_s, 2) +
               "\r\n\r\n" + Core::encodeRecordLine(u"|cc|"_s, 4) + "\r\n");
    file.close();
    h.say(u"aa"_s);
    ASSERT_FALSE(h.frontend.boxes.isEmpty());
    EXPECT_TRUE(h.frontend.boxes.last().text.startsWith(u"Vyskytla se nepředpokládaná chyba,"_s));
    // The aa→bb pair ahead of the blank line was already applied when the error box appeared.
    EXPECT_EQ(h.state().words[1], u"bb"_s); // the pair before it was applied
}

} // namespace
