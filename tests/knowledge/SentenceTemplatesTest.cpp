/*
 * Tests the matching of user sentences against sentence templates, using StageBench to hold a
 * KnowledgeBase, the turn state and a scripted random source. Each test adds records with classic
 * or topic, splits a sentence into word slots with words and runs a matcher. It then reads the
 * answer, its tag and whether the tag got a suffix from the turn state. The last two tests fill
 * random tables, rebuild the index with buildIndex and compare the indexed matchers against plain
 * scans written from the rules, so any change to lookup order must keep both in step.
 */
#include "StageBench.h"

#include "knowledge/KnowledgeIndex.h"
#include "knowledge/SentenceTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::Literals::StringLiterals;
using namespace Core;
using namespace Knowledge;

namespace {

struct Answer
{
    QString answer;
    QString tag;
    bool suffix;
    bool operator==(const Answer&) const = default;
};

Answer statement(StageBench& b, const QString& sentence)
{
    b.words(sentence);
    // Only the statement matchers run, so question tables play no part in what this returns.
    matchStatementTemplates(b.turn);
    return {b.s.answer, b.s.answerTag, b.s.answerTagHasSuffix};
}

} // namespace

TEST(SentenceTemplates, WordsOccurAnywhereAndInAnyOrder)
{
    StageBench b;
    b.classic(u"int2oz"_s, {u"jak"_s, u"mas"_s}, u"jakse"_s);
    b.classic(u"int2oz"_s, {u"ahoj"_s, u"ahoj"_s}, u"pozdrav"_s);
    // Both orders match the same record because each template word only has to occur somewhere in
    // the sentence.
    for (const QString& sentence : {u"jak se mas"_s, u"mas se jak"_s}) {
        b.s.answer.clear();
        EXPECT_EQ(statement(b, sentence).answer, u"jak+mas average1"_s) << sentence.toStdString();
    }
    // A template word given twice needs only one occurrence: "no ahoj" holds ahoj once.
    b.s.answer.clear();
    EXPECT_EQ(statement(b, u"no ahoj"_s).answer, u"ahoj+ahoj average1"_s);
}

TEST(SentenceTemplates, FirstRecordWinsExceptInTheOneWordTable)
{
    StageBench b;
    b.classic(u"int2oz"_s, {u"mam"_s, u"hlad"_s}, u"first"_s);
    b.classic(u"int2oz"_s, {u"hlad"_s, u"mam"_s}, u"second"_s);
    // In multi-word tables the earliest record in file order wins.
    EXPECT_EQ(statement(b, u"mam hlad"_s).tag, u"first"_s);

    StageBench one;
    one.classic(u"datjs"_s, {u"pes"_s}, u"early"_s);
    // In the one-word table the sentence slots are tried in order. For the first slot with a
    // match, the last record with that word wins, so pes picks late.
    one.classic(u"datjs"_s, {u"kocka"_s}, u"kocka"_s);
    one.classic(u"datjs"_s, {u"pes"_s}, u"late"_s);
    // The earliest word of the sentence decides, whatever the order in the file.
    EXPECT_EQ(statement(one, u"kocka a pes"_s).tag, u"kocka"_s);
    EXPECT_EQ(statement(one, u"pes a kocka"_s).tag, u"late"_s);
}

TEST(SentenceTemplates, TopicTemplatesComeFirstAndNeedTheirTag)
{
    StageBench b;
    b.topic(u"int2ozt"_s, {u"mam"_s, u"psa"_s}, QString(), u"Dva."_s, u"dva"_s);
    b.topic(u"int5ozt"_s, {u"mam"_s, u"doma"_s, u"psa"_s, u"a"_s, u"kocku"_s}, QString(), u"Pět."_s, u"pet"_s);
    b.topic(u"int3ozt"_s, {u"mam"_s, u"doma"_s, u"psa"_s}, u"zvire"_s, u"Tři."_s, u"tri"_s);
    b.classic(u"int5oz"_s, {u"mam"_s, u"doma"_s, u"psa"_s, u"a"_s, u"kocku"_s}, u"classic"_s);
    // The five-word topic table beats both the three-word topic record and the classic one, and
    // topic answers carry no suffix.
    EXPECT_EQ(statement(b, u"mam doma psa a kocku"_s), (Answer{u"Pět."_s, u"pet"_s, false}));
    // The previous match left answerTag at pet. Clearing it lets records with an empty tag qualify
    // again.
    b.s.answerTag.clear();
    EXPECT_EQ(statement(b, u"mam psa"_s), (Answer{u"Dva."_s, u"dva"_s, false}));

    b.s.answerTag = u"zvire"_s;
    // A record with a tag matches only when the turn's answerTag equals it.
    EXPECT_EQ(statement(b, u"mam doma psa"_s).answer, u"Tři."_s);
    // With another tag set by an earlier stage, only the classic record is left.
    b.s.answerTag = u"jiny"_s;
    EXPECT_EQ(statement(b, u"mam doma psa a kocku"_s).tag, u"classic"_s);
}

TEST(SentenceTemplates, MoodAndCoinPickTheAnswerAndSuffix)
{
    struct Case
    {
        int mood;
        int draw;
        Answer expected;
    };
    // Moods 1 and 2 choose the good variants, 3 the average ones and 4 and 5 the bad ones; the
    // draw picks variant 1 or 2. Only mood 3 with draw 1 leaves the tag without a suffix.
    const Case cases[] = {
        {1, 1, {u"nuda good1"_s, u"nudismee1"_s, true}},    {2, 2, {u"nuda good2"_s, u"nudismee2"_s, true}},
        {3, 1, {u"nuda average1"_s, u"nudisme"_s, false}},  {3, 2, {u"nuda average2"_s, u"nudismen2"_s, true}},
        {4, 1, {u"nuda bad1"_s, u"nudismeh1"_s, true}},     {5, 2, {u"nuda bad2"_s, u"nudismeh2"_s, true}},
    };
    for (const Case& c : cases) {
        StageBench b;
        b.classic(u"datjs"_s, {u"nuda"_s}, u"nudisme"_s);
        b.s.moodLevel = static_cast<std::uint8_t>(c.mood);
        b.random.script = {c.draw};
        EXPECT_EQ(statement(b, u"to je nuda"_s), c.expected) << c.mood << "/" << c.draw;
        // Exactly one draw is made, over a range of 2.
        EXPECT_EQ(b.random.ranges, QList<int>{2});
    }
}

TEST(SentenceTemplates, EmptyTemplateWordOccursOnlyWhileASlotIsEmpty)
{
    StageBench b;
    b.classic(u"int2oz"_s, {u"slovo"_s, QString()}, u"prazdne"_s);
    // An empty template word matches while any of the 40 word slots is still empty.
    EXPECT_EQ(statement(b, u"jedno slovo tady"_s).tag, u"prazdne"_s);

    StageBench full;
    full.classic(u"int2oz"_s, {u"slovo"_s, QString()}, u"prazdne"_s);
    // Forty words fill every slot, so the empty word no longer occurs and nothing matches.
    const QString forty = (u"slovo "_s).repeated(40).trimmed();
    EXPECT_EQ(statement(full, forty), (Answer{QString(), QString(), false}));
}

TEST(SentenceTemplates, NoMatchLeavesTheTurnAlone)
{
    StageBench b;
    b.classic(u"int2oz"_s, {u"jak"_s, u"mas"_s}, u"jakse"_s);
    b.s.answer = u"Předchozí."_s;
    b.s.answerTag = u"predtim"_s;
    b.s.answerTagHasSuffix = true;
    EXPECT_EQ(statement(b, u"nic tu neni"_s), (Answer{u"Předchozí."_s, u"predtim"_s, true}));
    // No draw is taken when nothing matches.
    EXPECT_TRUE(b.random.ranges.isEmpty());
}

TEST(SentenceTemplates, QuestionTablesServeOnlyQuestions)
{
    StageBench b;
    b.classic(u"int2ot"_s, {u"jak"_s, u"mas"_s}, u"otazka"_s);
    // The statement matchers skip question tables, while matchClassicTemplates with
    // TemplateKind::Question finds the record.
    EXPECT_EQ(statement(b, u"jak se mas"_s).tag, QString());
    b.words(u"jak se mas"_s);
    EXPECT_TRUE(matchClassicTemplates(b.turn, TemplateKind::Question));
    EXPECT_EQ(b.s.answerTag, u"otazka"_s);
}

// The hashed lookups must stop where the scan in file order stops. A scan written straight
// from the rules answers random sentences over random tables with a small vocabulary, so that
// duplicates, repeated words and empty words are common.
namespace {

// Reference order: first the multi-word classic statement tables, from five words down to two,
// each in file order, where the first record with all its words present wins. Only then the
// one-word tables, where each slot is tried in turn and the last record equal to that slot's word
// wins. Returns the table and row.
std::optional<std::pair<int, int>> scanClassic(const KnowledgeBase& kb, const Core::WordSlots& w)
{
    const auto occurs = [&w](const QString& word) {
        // Slots are indexed 1 to 40, so an empty template word occurs only while some slot is
        // still empty.
        for (int s = 1; s <= 40; ++s)
            if (w[s] == word)
                return true;
        return false;
    };
    for (int words = 5; words >= 2; --words)
        for (int t = 0; t < kb.templates.size(); ++t) {
            const TemplateTable& table = kb.templates[t];
            if (table.kind != TemplateKind::Statement || table.layout != TemplateLayout::Classic || table.words != words)
                continue;
            for (int row = 0; row < table.records.size(); ++row) {
                bool all = true;
                for (int i = 0; i < words; ++i)
                    all = all && occurs(table.records[row][i]);
                if (all)
                    return std::pair{t, row};
            }
        }
    for (int t = 0; t < kb.templates.size(); ++t) {
        const TemplateTable& table = kb.templates[t];
        if (table.kind != TemplateKind::Statement || table.layout != TemplateLayout::Classic || table.words != 1)
            continue;
        for (int s = 1; s <= 40; ++s) {
            int found = -1;
            // found is overwritten on every match, so the last matching row is kept.
            for (int row = 0; row < table.records.size(); ++row)
                if (table.records[row][0] == w[s])
                    found = row;
            if (found >= 0)
                return std::pair{t, found};
        }
    }
    return std::nullopt;
}

} // namespace

TEST(SentenceTemplates, IndexAnswersAsTheScanInFileOrder)
{
    std::mt19937 rng(12345);
    // The empty word and a few letters make duplicates, repeated words and empty template words
    // common.
    const QStringList vocabulary{QString(), u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s};
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int round = 0; round < 300; ++round) {
        StageBench b;
        for (TemplateTable& table : b.kb.templates) {
            if (table.kind != TemplateKind::Statement || table.layout != TemplateLayout::Classic)
                continue;
            const int rows = pick(6);
            for (int r = 0; r < rows; ++r) {
                QStringList words;
                for (int i = 0; i < table.words; ++i)
                    words << vocabulary[pick(vocabulary.size())];
                b.classic(table.fileName, words, table.fileName + u'#' + QString::number(r));
            }
        }
        // The index is built after all records are added, so lookups see the finished tables.
        buildIndex(b.kb);
        QStringList sentence;
        // Every tenth round fills all 40 slots, so empty template words cannot match. Other rounds
        // use up to seven words, drawn without the empty word.
        const int length = round % 10 == 0 ? 40 : pick(8);
        for (int i = 0; i < length; ++i)
            sentence << vocabulary[1 + pick(vocabulary.size() - 1)];
        b.words(sentence.join(u' '));
        const auto expected = scanClassic(b.kb, b.s.words);
        const bool answered = matchClassicTemplates(b.turn, TemplateKind::Statement);
        ASSERT_EQ(answered, expected.has_value()) << round;
        if (expected) {
            // The tag is the record's last field, unique per table and row, so equal tags mean the
            // same record was found.
            ASSERT_EQ(b.s.answerTag, b.kb.templates[expected->first].records[expected->second].last()) << round;
        }
    }
}

// Topic records need their tag besides their words; the first such record of the longest table wins.
TEST(SentenceTemplates, IndexFindsTheTopicRecordTheScanFinds)
{
    std::mt19937 rng(54321);
    const QStringList vocabulary{QString(), u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    const QStringList tags{QString(), u"x"_s, u"y"_s};
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int round = 0; round < 300; ++round) {
        StageBench b;
        for (TemplateTable& table : b.kb.templates) {
            if (table.kind != TemplateKind::Statement || table.layout != TemplateLayout::Topic)
                continue;
            const int rows = pick(8);
            for (int r = 0; r < rows; ++r) {
                QStringList words;
                for (int i = 0; i < table.words; ++i)
                    words << vocabulary[pick(vocabulary.size())];
                b.topic(table.fileName, words, tags[pick(tags.size())], u"answer"_s,
                        table.fileName + u'#' + QString::number(r));
            }
        }
        buildIndex(b.kb);
        QStringList sentence;
        for (int i = 0, length = pick(7); i < length; ++i)
            sentence << vocabulary[1 + pick(vocabulary.size() - 1)];
        b.words(sentence.join(u' '));
        // A random turn tag, possibly empty, decides which topic records may match.
        b.s.answerTag = tags[pick(tags.size())];

        QString expected;
        for (int words = 5; words >= 1 && expected.isEmpty(); --words)
            for (const TemplateTable& table : b.kb.templates) {
                if (table.kind != TemplateKind::Statement || table.layout != TemplateLayout::Topic ||
                    table.words != words)
                    continue;
                for (const TemplateRecord& record : table.records) {
                    // The field after the words is the record's tag and must equal the turn's tag.
                    // Unlike the classic multi-word pass, topic tables down to one word are
                    // searched here.
                    bool all = record[words] == b.s.answerTag;
                    for (int i = 0; i < words; ++i)
                        all = all && b.s.words.begin() + 41 !=
                                         std::find(b.s.words.begin() + 1, b.s.words.begin() + 41, record[i]);
                    if (all) {
                        expected = record.last();
                        // Only the first fitting record of a table counts. The outer guard then
                        // stops the search at the longest word count that gave an answer.
                        break;
                    }
                }
            }
        const bool answered = matchTopicTemplates(b.turn, TemplateKind::Statement);
        ASSERT_EQ(answered, !expected.isEmpty()) << round;
        if (answered) {
            ASSERT_EQ(b.s.answerTag, expected) << round;
        }
    }
}
