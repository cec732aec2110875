/*
 * Table test of answerGreeting on a StageHarness. Each row sets the hour through currentTime and
 * the user's sex, then checks the answer and tag for a greeting. The stage returns Continue even
 * when it has answered, so a full turn goes on to later stages.
 */
#include "fakes/StageHarness.h"

#include "skills/Greetings.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(Greetings, ByTheHourAndTheUsersSex)
{
    const struct
    {
        int hour;
        QString sex;
        QString input;
        QString answer;
        QString tag;
    } rows[] = {
        {7, u"Muž"_s, u"Dobré ráno"_s, u"Dobré ráno, doufám že ses dobře vyspal."_s, u"dobrano"_s},
        {7, u"Žena"_s, u"Dobré ráno"_s, u"Dobrý ráno, vyspala ses do růžova?"_s, u"dobrano"_s},
        {19, u"Muž"_s, u"dobrý ráno"_s, u"Nedělej si ze mě srandu, a už vůbec mi netvrď, žes teď opravdu vstával!"_s,
         u"dobrano"_s},
        {3, u"Muž"_s, u"Dobré ráno"_s, u"To ti řeknu, spíš bych čekal dobrou noc v tuto hodinu, no nic."_s, u"dobrano"_s},
        {12, u"Muž"_s, u"Dobrou noc"_s, u"Dobrý POLEDNE."_s, u"dobnoc"_s},
        {12, u"Muž"_s, u"dobré ráno"_s, u"Dobrý POLEDNE."_s, u"dobrano"_s},
        {8, u"Žena"_s, u"Dobrou noc"_s, u"Nechtěla's spíš říct 'dobré ráno'?"_s, u"dobnoc"_s},
        {22, u"Muž"_s, u"Dobré ráno a dobrou noc"_s, u"?!? Co???? Dyť je skoro půlnoc"_s, u"dobrano"_s},
        {23, u"Muž"_s, u"no tak dobrou noc všem"_s, u"Dobrou noc."_s, u"dobnoc"_s},
        {20, u"Muž"_s, u"dobrou noc"_s, u"Tak dobrou, jen ale nechápu, proč jdeš spát tak brzo."_s, u"dobnoc"_s},
        {7, u"muž"_s, u"Dobré ráno"_s, u"Dobré ráno, doufám že ses dobře vyspal."_s, u"dobrano"_s}, // any case
    };
    for (const auto& row : rows) {
        StageHarness h;
        h.sentence(row.input);
        // Only the hour varies between rows; 7 becomes "7:15:00".
        h.s.currentTime = QString::number(row.hour) + u":15:00"_s;
        h.s.user.sex = row.sex;
        // Continue in every row, including rows that set an answer.
        EXPECT_EQ(Skills::answerGreeting(h.turn), Core::Outcome::Continue);
        EXPECT_EQ(h.s.answer, row.answer) << row.input.toStdString() << " " << row.hour;
        EXPECT_EQ(h.s.answerTag, row.tag);
    }
}

TEST(Greetings, AQuestionIsNoGreeting)
{
    StageHarness h;
    h.sentence(u"Dobré ráno?"_s);
    h.s.currentTime = u"7:00:00"_s;
    // A trailing question mark keeps the sentence from counting as a greeting, so neither answer
    // nor tag is set.
    Skills::answerGreeting(h.turn);
    EXPECT_TRUE(h.s.answer.isEmpty());
    EXPECT_TRUE(h.s.answerTag.isEmpty());
}

} // namespace
