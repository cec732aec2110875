// Sad news gets kindness and good news joy, however it is worded, with the understanding layer
// on; never the brush-offs some sentence templates would give.
#include "ShippedConversation.h"
#include "fakes/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// One fixed sentence paired with the answer tag it must get.
struct Case
{
    const char16_t* sentence;
    const char16_t* tag; // "soucit" for kindness, "radost" for joy
};

// Eight troubles followed by six pieces of good news.
const Case kCases[] = {
    {u"ztratila jsem práci", u"soucit"},
    {u"Přišel jsem o práci.", u"soucit"},
    {u"Dostala jsem čtyřku z matiky a máma bude řvát.", u"soucit"},
    {u"dostal jsem pětku z diktátu", u"soucit"},
    {u"Asi propadnu z fyziky.", u"soucit"},
    {u"Cítím se strašně sám.", u"soucit"},
    {u"je mi hrozně smutno", u"soucit"},
    {u"Nikdo mě už nemá rád.", u"soucit"},
    {u"Mám radost, brácha se vrátil z nemocnice.", u"radost"},
    {u"Babičku pustili z nemocnice!", u"radost"},
    {u"Děda se uzdravil.", u"radost"},
    {u"Náš pes se našel!", u"radost"},
    {u"Mám strašně velkou radost.", u"radost"},
    {u"Táta už nemá rakovinu a je mu líp.", u"radost"},
};

// Runs every case in one conversation with the layer on and the user set to Žena. Each answer must
// carry the case's tag and must not be either of the two brush-off replies.
TEST(Feelings, KindnessForTroubleAndJoyForGoodNews)
{
    ShippedConversation chat(true, u"Žena"_s);
    ASSERT_TRUE(chat.loaded);
    // Held by reference, so it shows the state left by each say.
    const auto& s = chat.session.state;
    for (const Case& c : kCases) {
        const QString sentence = QString::fromUtf16(c.sentence);
        chat.say(sentence);
        EXPECT_EQ(s.answerTag, QString::fromUtf16(c.tag)) << sentence.toStdString() << " → " << s.answer.toStdString();
        EXPECT_NE(s.answer, u"Tak pracuj."_s);
        EXPECT_NE(s.answer, u"Pozdravuj ji."_s);
    }
}

// One row of the feelings file: the expected answer tag and the sentence.
struct Told
{
    QString tag;
    QString sentence;
};

// Keeps the label as text and skips empty and # lines. It also drops rows whose tab is missing or
// comes first. A file that cannot be opened gives an empty list, which fails the size assertion.
QList<Told> readTold(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Told> out;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab > 0)
            out.append({line.left(tab), line.mid(tab + 1)});
    }
    return out;
}

// Venting, bad days, rejections, betrayal, losses and good news of every kind, as people type
// them; a crisis answer is kindness too. A fact told with the feeling does not take its place.
TEST(Feelings, OwnSentencesGetTheRightKindOfReply)
{
    const QList<Told> rows = readTold(QStringLiteral(DRMLIK_TEST_DATA) + u"/understanding/feelings-own.tsv"_s);
    ASSERT_GE(rows.size(), 150);
    // Runs the whole file once for each sex setting, each time in a fresh conversation with the
    // intent model loaded.
    for (const QString& sex : {u"Žena"_s, u"Muž"_s}) {
        ShippedConversation chat(true, sex, ShippedConversation::Model::With);
        ASSERT_TRUE(chat.loaded);
        ASSERT_TRUE(chat.session.knowledge.intents);
        auto& s = chat.session.state;
        qsizetype right = 0;
        QStringList wrong;
        for (const Told& row : rows) {
            // Clearing the gentle turns and the thread notes stops one row's answer from shaping
            // the next.
            s.gentleTurnsLeft = 0;
            s.threadNotes.clear();
            chat.say(row.sentence);
            // A radost row passes only on radost; a soucit row passes on soucit or krize.
            const bool kind = s.answerTag == row.tag || (row.tag == u"soucit" && s.answerTag == u"krize");
            // A brace or bar left in the answer would mean a template was not filled in.
            EXPECT_FALSE(s.answer.contains(u'{') || s.answer.contains(u'|')) << row.sentence.toStdString();
            if (kind)
                ++right;
            else
                wrong << row.sentence + u" → "_s + s.answer;
        }
        // Compared in whole numbers: with 160 rows, right * 100 >= 15200 needs at least 152 right.
        EXPECT_GE(right * 100, rows.size() * 95) << right << " of " << rows.size() << "\n"
                                                 << wrong.join(u'\n').toStdString();
    }
}

TEST(Feelings, LayerOffKeepsTheSpecifiedAnswers)
{
    // With the layer off, this piece of good news must get neither the joy tag nor any
    // understanding stage.
    ShippedConversation chat(false, u"Muž"_s, ShippedConversation::Model::With);
    ASSERT_TRUE(chat.loaded);
    chat.say(u"Narodila se nám dcera!"_s);
    EXPECT_NE(chat.session.state.answerTag, u"radost"_s);
    EXPECT_FALSE(chat.session.state.answerStage.startsWith(u"understanding"_s));
}

} // namespace
