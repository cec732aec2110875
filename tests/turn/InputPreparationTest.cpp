/*
 * Tests Conversation::prepareInput and the stages run after it on a Core::ConversationState.
 * prepared() sets rawSentence, lower-cased inputText and isQuestion, then runs prepareInput. The
 * results are normalizedSentence, words (folded, one-based, slot 0 kept empty and blanks squeezed
 * out) and typedWords (original spelling, one slot per position between single spaces, so extra
 * blanks leave empty slots). foldLaughter and applyCanonicalRewrites are then run on a prepared
 * state, and foldText and lowerCased are checked on their own.
 */
#include "fakes/QtPrinters.h"
#include "core/ConversationState.h"
#include "turn/InputPreparation.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Core::ConversationState;

namespace {

// Fills the fields that prepareInput reads, with inputText lower-cased as the caller provides it.
ConversationState prepared(const QString& raw, bool question = false)
{
    ConversationState s;
    s.rawSentence = raw;
    s.inputText = raw.toLower();
    s.isQuestion = question;
    Conversation::prepareInput(s);
    return s;
}

// Reads slots 1 to upTo and skips slot 0.
QStringList filled(const Core::WordSlots& table, int upTo)
{
    QStringList out;
    for (int i = 1; i <= upTo; ++i)
        out << table[i];
    return out;
}

struct PrepCase
{
    const char* name;
    QString raw;
    QString normalized;
    QStringList words;
    QStringList typed;
};

class Preparation : public ::testing::TestWithParam<PrepCase>
{
};

TEST_P(Preparation, BuildsThePreparedForms)
{
    const PrepCase& c = GetParam();
    const ConversationState s = prepared(c.raw);
    EXPECT_EQ(s.normalizedSentence, c.normalized);
    // One slot past the expected words is read as well, so the list must end with an empty slot.
    EXPECT_EQ(filled(s.words, static_cast<int>(c.words.size()) + 1), c.words + QStringList{QString()});
    EXPECT_EQ(filled(s.typedWords, static_cast<int>(c.typed.size())), c.typed);
    EXPECT_TRUE(s.words[0].isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, Preparation,
    ::testing::Values(
        PrepCase{"punctuation", u"Ahoj, jak se máš?"_s, u"ahoj jak se mas"_s, {u"ahoj"_s, u"jak"_s, u"se"_s, u"mas"_s},
                 {u"Ahoj"_s, u"jak"_s, u"se"_s, u"máš"_s}},
        PrepCase{"blanks", u"Ahoj ,  jak"_s, u"ahoj jak"_s, {u"ahoj"_s, u"jak"_s},
                 {u"Ahoj"_s, QString(), QString(), u"jak"_s}},
        PrepCase{"empty", u"..."_s, QString(), {}, {}},
        PrepCase{"only marks", u"???"_s, QString(), {}, {}},
        PrepCase{"capitals", u"PŘÍLIŠ"_s, u"prilis"_s, {u"prilis"_s}, {u"PŘÍLIŠ"_s}},
        PrepCase{"sharp s", u"Straße"_s, u"strase"_s, {u"strase"_s}, {u"Straße"_s}},
        PrepCase{"leading blank", u" Dobrý den!"_s, u"dobry den"_s, {u"dobry"_s, u"den"_s},
                 {QString(), u"Dobrý"_s, u"den"_s}}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// Forty one-letter words joined by single spaces give 40 + 39 = 79 characters. Slot 40 holds the
// fortieth letter, 'a' + 39 % 26, and slot 41 stays empty.
TEST(Preparation, FortyOneLetterWordsFillSlotsOneToForty)
{
    QString raw;
    for (int i = 0; i < 40; ++i)
        raw += (i ? u" "_s : QString()) + QChar(u'a' + i % 26);
    ASSERT_EQ(raw.size(), 79);
    const ConversationState s = prepared(raw);
    EXPECT_EQ(s.words[40], QString(QChar(u'a' + 39 % 26)));
    EXPECT_TRUE(s.words[41].isEmpty());
}

// 78 trailing blanks still yield the single word "a".
TEST(Preparation, LongRunsOfBlanksAreNoFailure)
{
    const ConversationState s = prepared(u"a"_s + QString(78, u' '));
    EXPECT_EQ(s.typedWords[1], u"a"_s);
    EXPECT_EQ(s.words[1], u"a"_s);
    // Sixty leading blanks push the typed word past the table, yet words still holds "konec" in
    // slot 1.
    const ConversationState t = prepared(QString(60, u' ') + u"konec"_s);
    EXPECT_TRUE(t.typedWords[43].isEmpty()); // the word lands past the last slot and is dropped
    EXPECT_EQ(t.words[1], u"konec"_s);
}

// "chichichi", "chi" and "chechacha" become "cha" in words, while "chata" is left alone.
// typedWords keeps the original spelling.
TEST(Preparation, LaughterFoldsOnlyTheComparableWords)
{
    ConversationState s = prepared(u"chichichi chata chi chechacha"_s);
    Conversation::foldLaughter(s);
    EXPECT_EQ(filled(s.words, 4), (QStringList{u"cha"_s, u"chata"_s, u"cha"_s, u"cha"_s}));
    EXPECT_EQ(s.typedWords[1], u"chichichi"_s);
}

struct RewriteCase
{
    const char* name;
    QString raw;
    bool question;
    QStringList words;
};

class Rewrites : public ::testing::TestWithParam<RewriteCase>
{
};

// Each case checks the rewritten words and that the slot after the last one is empty.
TEST_P(Rewrites, GiveTheKnowledgeStagesTheirForm)
{
    const RewriteCase& c = GetParam();
    ConversationState s = prepared(c.raw, c.question);
    Conversation::applyCanonicalRewrites(s);
    EXPECT_EQ(filled(s.words, static_cast<int>(c.words.size())), c.words);
    EXPECT_TRUE(s.words[c.words.size() + 1].isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rewrites,
    ::testing::Values(RewriteCase{"you_are", u"jsi hloupý"_s, false, {u"ty"_s, u"jsi"_s, u"hloupy"_s}},
                      RewriteCase{"i_am", u"jsem unavený"_s, false, {u"ja"_s, u"jsem"_s, u"unaveny"_s}},
                      RewriteCase{"i_am_question", u"jsem unavený?"_s, true, {u"jsem"_s, u"unaveny"_s}},
                      RewriteCase{"remember_fact", u"zapamatuj si pes je zvíře"_s, false,
                                  {u"pes"_s, u"je"_s, u"zvire"_s}},
                      RewriteCase{"remember_you", u"zapamatuj si jsi chytrý"_s, false,
                                  {u"ty"_s, u"jsi"_s, u"chytry"_s}},
                      RewriteCase{"what_are_you", u"co jsi?"_s, true, {u"kdo"_s, u"jsi"_s, u"ty"_s}},
                      RewriteCase{"who_am_i", u"kdo jsem?"_s, true, {u"kdo"_s, u"jsem"_s, u"ja"_s}},
                      RewriteCase{"what_am_i", u"co jsem?"_s, true, {u"kdo"_s, u"jsem"_s, u"ja"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

// Surrounding blanks are trimmed, case and diacritics are folded, and punctuation is removed
// without leaving double spaces.
TEST(FoldText, FoldsCaseDiacriticsAndPunctuation)
{
    EXPECT_EQ(Conversation::foldText(u"  Žluťoučký kůň, úpěl!  "_s), u"zlutoucky kun upel"_s);
    EXPECT_EQ(Conversation::foldText(u"Ďábelské ÓDY"_s), u"dabelske ody"_s);
}

} // namespace

// lowerCased must equal QString::toLower on each text, including special cases such as Turkish
// dotted I, final sigma, titlecase digraphs, Roman numerals and the Angstrom sign.
TEST(LowerCase, AsTheFullUnicodeRulesGiveIt)
{
    const QStringList texts{
        QString(),
        u""_s,
        u"ahoj"_s,
        u"Kolik Je HODIN?"_s,
        u"ĚŠČŘŽÝÁÍÉĎŤĽŇÚŮÓÄÖÜ ěščřžýáíéďťľňúůóäöüß"_s,
        u"Dobrý Den, JOSEFE!"_s,
        u"[\\]^_`@ {|}~ 0-9"_s,
        u"İstanbul"_s,
        u"ΣΟΦΊΑ"_s,
        u"ÀÉÎÕÛ Ñ Ł Ő"_s,
        u"ŽLUŤOUČKÝ KŮŇ 😀 ÚPĚL"_s,
        u"Ǆ ǅ ǆ"_s,
        u"Ⅻ Ⓐ"_s,
        u"\u00A0\u00C5\u212B"_s,
    };
    for (const QString& text : texts) {
        const QString lowered = Conversation::lowerCased(text);
        EXPECT_EQ(lowered, text.toLower()) << text.toStdString();
        // Null-ness must match too: a null input stays null, and an empty non-null input stays
        // non-null.
        EXPECT_EQ(lowered.isNull(), text.toLower().isNull()) << text.toStdString();
    }
}
