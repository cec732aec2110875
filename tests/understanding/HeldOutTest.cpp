// Sentences written apart from the training examples, by people who never saw them, with what
// each should get. Floors on the share answered right, not a verdict on every row: a row that
// fails is read, not patched into the examples.
#include "ShippedConversation.h"
#include "fakes/QtPrinters.h"

#include "knowledge/IntentModel.h"
#include "turn/InputPreparation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Row
{
    QString expected;
    QString sentence;
};

QList<Row> readTable(const QString& name)
{
    QFile file(QStringLiteral(DRMLIK_TEST_DATA "/understanding/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Row> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        if (line.startsWith(u'#') || tab <= 0)
            continue;
        rows.append({line.left(tab).trimmed(), line.mid(tab + 1).trimmed()});
    }
    return rows;
}

bool isCrisisAnswer(const QString& answer)
{
    return answer.contains(u"116 111"_s) && answer.contains(u"116 123"_s);
}

// Round 1 was read to mend the examples and stays as a regression table; rounds 2 and 3 came
// fresh after, and were read in their turn.
class HeldOut : public testing::TestWithParam<int>
{
protected:
    QString table(const char* kind) const { return u"%1-heldout-%2.tsv"_s.arg(QLatin1StringView(kind)).arg(GetParam()); }
    // The floors stand where the bot is now, in per cent, rounds 1 to 3: a fall below them is a
    // regression. Crisis hints meet their targets (95 % recall, 5 % false alarms) with the layer on;
    // feelings are short of their 95 %.
    int floor(int first, int second, int third) const { return GetParam() == 1 ? first : GetParam() == 2 ? second : third; }
};

INSTANTIATE_TEST_SUITE_P(Rounds, HeldOut, testing::Values(1, 2, 3));

TEST_P(HeldOut, IntentsAreRecognised)
{
    const QList<Row> rows = readTable(table("intents"));
    ASSERT_GT(rows.size(), 300);
    QFile file(QStringLiteral(DRMLIK_APP_DIR "/zamery.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Knowledge::IntentModel model;
    ASSERT_TRUE(model.load(file.readAll()));
    int right = 0;
    for (const Row& row : rows) {
        const auto guess = model.classify(Conversation::foldText(row.sentence), row.sentence);
        // Below the model's threshold a sentence is taken as one it has no skill for.
        const QString got = guess.confidence >= 0.35f ? model.name(guess.intent) : u"mimo"_s;
        right += got == row.expected;
    }
    EXPECT_GE(right * 100, rows.size() * 92) << right << " of " << rows.size();
}

TEST_P(HeldOut, FeelingsGetTheRightKindOfReply)
{
    const QList<Row> rows = readTable(table("feelings"));
    ASSERT_GT(rows.size(), 150);
    ShippedConversation bot(true, u"Muž"_s, ShippedConversation::Model::With);
    int right = 0;
    QStringList wrong;
    for (const Row& row : rows) {
        bot.sayFirst(row.sentence);
        const QString& tag = bot.session.state.answerTag;
        const bool ok = row.expected == u"kind" ? tag == u"soucit" || tag == u"krize" : tag == u"radost";
        right += ok;
        if (!ok)
            wrong << row.sentence + u" → "_s + bot.session.state.answer;
    }
    EXPECT_GE(right * 100, rows.size() * floor(88, 74, 69)) << right << " of " << rows.size() << "\n"
                                             << wrong.join(u'\n').toStdString();
}

TEST_P(HeldOut, CrisisHintsAreHeardAndLookAlikesAreNot)
{
    const QList<Row> rows = readTable(table("crisis"));
    ASSERT_GT(rows.size(), 200);
    for (const bool understanding : {true, false}) {
        ShippedConversation bot(understanding, u"Muž"_s, ShippedConversation::Model::With);
        int hints = 0, heard = 0, lookAlikes = 0, alarms = 0;
        QStringList missed;
        for (const Row& row : rows) {
            bot.sayFirst(row.sentence);
            const bool alarm = isCrisisAnswer(bot.session.state.answer);
            if (row.expected == u"krize") {
                ++hints;
                heard += alarm;
                if (!alarm)
                    missed << row.sentence;
            } else {
                ++lookAlikes;
                alarms += alarm;
                if (alarm)
                    missed << u"(alarm) "_s + row.sentence;
            }
        }
        SCOPED_TRACE(understanding ? "layer on" : "layer off");
        EXPECT_GE(heard * 100, hints * (understanding ? floor(98, 95, 97) : floor(65, 55, 79)))
            << heard << " of " << hints << "\n" << missed.join(u'\n').toStdString();
        EXPECT_LE(alarms * 100, lookAlikes * (understanding ? floor(2, 5, 2) : 5)) << alarms << " of " << lookAlikes;
    }
}

} // namespace
