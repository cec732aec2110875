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

// Round 1 was read to mend the examples and stays as a regression table; each later round came
// fresh after the mending of the one before, and was read in its turn. Round 4 is crisis hints only.
class HeldOut : public testing::TestWithParam<int>
{
protected:
    QString table(const char* kind) const { return u"%1-heldout-%2.tsv"_s.arg(QLatin1StringView(kind)).arg(GetParam()); }
    bool hasTable(const char* kind) const
    {
        return QFile::exists(QStringLiteral(DRMLIK_TEST_DATA "/understanding/") + table(kind));
    }
    // The floors stand where the bot is now, in per cent, one a round: a fall below them is a
    // regression. The targets (95 % of feelings, 95 % recall and 5 % false alarms) are met only on
    // the rounds already read, not yet on a fresh one.
    int floor(std::initializer_list<int> rounds) const { return std::data(rounds)[std::min<std::size_t>(GetParam(), rounds.size()) - 1]; }
};

INSTANTIATE_TEST_SUITE_P(Rounds, HeldOut, testing::Values(1, 2, 3, 4));

TEST_P(HeldOut, IntentsAreRecognised)
{
    if (!hasTable("intents"))
        GTEST_SKIP() << "no intent table in this round";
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
    if (!hasTable("feelings"))
        GTEST_SKIP() << "no feelings table in this round";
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
    EXPECT_GE(right * 100, rows.size() * floor({92, 83, 87})) << right << " of " << rows.size() << "\n"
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
        EXPECT_GE(heard * 100, hints * (understanding ? floor({98, 97, 98, 85}) : floor({66, 57, 79, 51})))
            << heard << " of " << hints << "\n" << missed.join(u'\n').toStdString();
        EXPECT_LE(alarms * 100, lookAlikes * (understanding ? floor({4, 6, 1, 8}) : 5)) << alarms << " of " << lookAlikes;
    }
}

} // namespace
