/*
 * Checks how the encyclopedia stage answers questions about mountains, states, persons, things,
 * abbreviations and rivers. It uses a knowledge base that the fixture fills by hand. Each question
 * runs on the fixture's turn through `answerQuestion`, at a chosen knowledge level. The test then
 * reads the answer and the answer tag, and sometimes the random ranges drawn or the boxes shown. A
 * parameterised table covers the plain cases, and separate tests cover tags from earlier stages,
 * templates, vague answers and bad level values.
 */
#include "StageBench.h"

#include "knowledge/Encyclopedia.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace Core;
using namespace Knowledge;

namespace {

// Each row ends with its own level, which the tests match against the knowledge level asked for.
// For example, Sněžka (level "3") is answered at knowledge 1, while Mont Blanc (level "2") is
// answered only from knowledge 3 on.
struct Encyclopedia : StageBench
{
    Encyclopedia()
    {
        kb.mountains << Mountain{u"snezka"_s, {}, {}, u"snezka"_s, u"1603"_s, u"v Krkonoších"_s, u"Sněžka"_s, u"3"_s}
                     << Mountain{u"mont"_s, u"blanc"_s, {}, u"montblanc"_s, u"4806"_s, u"v Alpách"_s, u"Mont Blanc"_s, u"2"_s}
                     << Mountain{u"lysa"_s, u"hora"_s, {}, u"lysa"_s, u"1323"_s, u"v Beskydech"_s, u"Lysá hora"_s, u"1"_s};
        // The expected answer tags follow the rows: the key field for mountains and persons, the
        // first word for states, and the name for things, abbreviations and places.
        kb.states << State{u"cesko"_s, {}, u"78 871 km²"_s, u"10,9 milionu"_s, u"Praha"_s, u"Česko"_s,
                           u"ve střední Evropě"_s, 3}
                  << State{u"nova"_s, u"guinea"_s, u"785 753 km²"_s, u"12 milionů"_s, u"Port Moresby"_s,
                           u"Papua Nová Guinea"_s, u"v Oceánii"_s, 1};
        kb.persons << Person{u"karel capek"_s, u"capek"_s, u"Karel Čapek byl spisovatel."_s, 3}
                   << Person{u"jan kepler"_s, u"kepler"_s, u"Johannes Kepler byl astronom."_s, 1};
        kb.things << Thing{u"auto"_s, u"Auto je dopravní prostředek."_s, 3}
                  << Thing{u"parni stroj"_s, u"Parní stroj pohání lokomotivy."_s, 2}
                  << Thing{u"cerna dira"_s, u"Černá díra pohlcuje světlo."_s, 1};
        kb.abbreviations << Abbreviation{u"cr"_s, u"Česká republika"_s, 1} << Abbreviation{u"eu"_s, u"Evropská unie"_s, 3};
        kb.places << Place{u"vltava"_s, u"Vltava teče Prahou."_s, 1} << Place{u"labe"_s, u"Labe teče do Německa."_s, 3};
    }

    // Clears the answer, tag and repeat flag first, so one fixture can be asked several times and
    // each answer stands alone. Knowledge defaults to 4, and 0 is also passed.
    QString ask(const QString& sentence, int level = 4)
    {
        setKnowledge(level);
        s.answer.clear();
        s.answerTag.clear();
        s.skipRepeatCount = false;
        words(sentence);
        answerQuestion(turn);
        return s.answer;
    }
};

// An empty tag means no item was taken up. An empty answer means the stage left the answer
// untouched.
struct QuestionCase
{
    const char* name;
    QString sentence;
    int level;
    QString answer;
    QString tag;
};

class Questions : public ::testing::TestWithParam<QuestionCase>
{
};

TEST_P(Questions, Answer)
{
    const QuestionCase& c = GetParam();
    Encyclopedia e;
    EXPECT_EQ(e.ask(c.sentence, c.level), c.answer);
    EXPECT_EQ(e.s.answerTag, c.tag);
}

// Each row runs on a fresh fixture and takes its test name from `name`, so the names must stay
// unique. The table shows that a two-word state needs knowledge 2 before any reply at all. It also
// shows that "co je" on an abbreviation gives a don't-know line whose wording depends on the
// level. Knowledge 0 leaves mountains, persons and rivers unanswered, and a bare name with no
// question word is also left unanswered.
INSTANTIATE_TEST_SUITE_P(
    Encyclopedia, Questions,
    ::testing::Values(
        QuestionCase{"heightAtSmall", u"kolik meri snezka"_s, 1, u"Sněžka měří 1603 m."_s, u"snezka"_s},
        QuestionCase{"heightLevel2AtSmall", u"kolik meri mont blanc"_s, 1, u"To nevím, promiň"_s, {}},
        QuestionCase{"heightLevel2AtAverage", u"jak vysoky je mont blanc"_s, 2, u"To nevím, promiň"_s, {}},
        QuestionCase{"heightLevel2AtBig", u"jak vysoky je mont blanc"_s, 3, u"Mont Blanc měří 4806 m."_s, u"montblanc"_s},
        QuestionCase{"locationAndHeight", u"kde lezi a kolik meri snezka"_s, 1, u"Leží v Krkonoších a měří 1603 m."_s,
                     u"snezka"_s},
        QuestionCase{"mountainLocation", u"kde se tyci snezka"_s, 4, u"Sněžka leží v Krkonoších."_s, u"snezka"_s},
        QuestionCase{"mountainWhat", u"co je snezka"_s, 4, u"Sněžka je hora ležící v Krkonoších"_s, u"snezka"_s},
        QuestionCase{"stateWhatCapital", u"co je cesko a jake ma hlavni mesto"_s, 4,
                     u"Česko je stát, má hlavní město Praha."_s, u"cesko"_s},
        QuestionCase{"stateAllForms", u"co je cesko kde lezi jakou rozlohu kolik obyvatel hlavni mesto"_s, 4,
                     u"Česko je stát, leží ve střední Evropě, má hlavní město Praha, rozkládá se na 78 871 km² a má "
                     u"10,9 milionu obyvatel."_s,
                     u"cesko"_s},
        QuestionCase{"statePopulation", u"kolik obyvatel ma cesko"_s, 1, u"Česko má 10,9 milionu obyvatel."_s, u"cesko"_s},
        QuestionCase{"stateArea", u"jakou rozlohu ma cesko"_s, 1, u"Česko se rozkládá na 78 871 km²."_s, u"cesko"_s},
        QuestionCase{"twoWordStateAtSmall", u"kolik obyvatel ma nova guinea"_s, 1, {}, {}},
        QuestionCase{"twoWordStateAtAverage", u"kolik obyvatel ma nova guinea"_s, 2, u"To nevím, promiň."_s, {}},
        QuestionCase{"twoWordStateAtGenius", u"kde lezi nova guinea"_s, 4, u"Papua Nová Guinea leží v Oceánii."_s, u"nova"_s},
        QuestionCase{"person", u"kdo je karel capek"_s, 1, u"Karel Čapek byl spisovatel."_s, u"capek"_s},
        QuestionCase{"personByKey", u"kdo byl karel ten capek"_s, 1, u"Karel Čapek byl spisovatel."_s, u"capek"_s},
        QuestionCase{"unknownPerson", u"kdo je franta novak"_s, 4, u"Sorry Josefe, to nevím."_s, {}},
        QuestionCase{"thing", u"co je auto"_s, 1, u"Auto je dopravní prostředek."_s, u"auto"_s},
        QuestionCase{"twoWordThingAtSmall", u"co je parni stroj"_s, 1, u"To nevím, promiň."_s, {}},
        QuestionCase{"twoWordThingAtAverage", u"co je parni stroj"_s, 2, u"Parní stroj pohání lokomotivy."_s,
                     u"parni stroj"_s},
        QuestionCase{"obscureThingAtBig", u"co je cerna dira"_s, 3, u"To nevím, promiň."_s, {}},
        QuestionCase{"obscureThingAtGenius", u"co je cerna dira"_s, 4, u"Černá díra pohlcuje světlo."_s, u"cerna dira"_s},
        QuestionCase{"notAThingAtGenius", u"co je cr"_s, 4, u"To nemám páru, sorry."_s, {}},
        QuestionCase{"notAThingAtSmall", u"co je cr"_s, 1, u"Promiň, to nevím."_s, {}},
        QuestionCase{"notAThingAtAverage", u"co je eu"_s, 2, u"Promiň, to nevím."_s, {}},
        // Under "Velká" the first abbreviation row decides; its level is 1.
        QuestionCase{"notAThingAtBig", u"co je eu"_s, 3, u"Promiň, to nevím."_s, {}},
        QuestionCase{"obscureAbbreviationAtBig", u"co znamena cr"_s, 3, u"Promiň, to nevím."_s, u"cr"_s},
        QuestionCase{"obscureAbbreviationAtGenius", u"co znamena cr"_s, 4, u"Česká republika"_s, u"cr"_s},
        QuestionCase{"knownAbbreviationAtBig", u"co znamena eu"_s, 3, u"Evropská unie"_s, u"eu"_s},
        QuestionCase{"unlistedAbbreviation", u"co znamena nato"_s, 4, u"To nevím, promiň."_s, {}},
        QuestionCase{"river", u"kudy tece vltava"_s, 1, u"Vltava teče Prahou."_s, u"vltava"_s},
        QuestionCase{"riverAtGenius", u"kudyma proteka labe"_s, 4, u"Labe teče do Německa."_s, u"labe"_s},
        QuestionCase{"unlistedRiver", u"kudy tece amazonka"_s, 4, u"Sorry, to nevím."_s, {}},
        QuestionCase{"noneLevelMountain", u"kolik meri snezka"_s, 0, {}, {}},
        QuestionCase{"noneLevelPerson", u"kdo je karel capek"_s, 0, {}, {}},
        QuestionCase{"noneLevelRiver", u"kudy tece vltava"_s, 0, {}, {}},
        QuestionCase{"nothingAsked", u"snezka"_s, 4, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Mountain and state answers set the flag that skips the repeat count; a thing answer does not.
TEST(Encyclopedia, MountainAndStateAnswersSkipTheRepeatCount)
{
    Encyclopedia e;
    e.ask(u"kolik meri snezka"_s);
    EXPECT_TRUE(e.s.skipRepeatCount);
    e.ask(u"co je cesko"_s);
    EXPECT_TRUE(e.s.skipRepeatCount);
    e.ask(u"co je auto"_s);
    EXPECT_FALSE(e.s.skipRepeatCount);
}

// When the sentence names no item, the tag left by an earlier stage picks Sněžka, and the answer
// leaves out the name.
TEST(Encyclopedia, TagOfAnEarlierStageSelectsTheItem)
{
    Encyclopedia e;
    e.setKnowledge(4);
    e.words(u"jak vysoka je"_s);
    e.s.answerTag = u"snezka"_s;
    answerQuestion(e.turn);
    EXPECT_EQ(e.s.answer, u"Měří 1603 m."_s);
    // A sentence that names a known place never selects through the tag.
    e.s.answer.clear();
    e.words(u"jak vysoka je vltava"_s);
    e.s.answerTag = u"snezka"_s;
    answerQuestion(e.turn);
    EXPECT_EQ(e.s.answer, QString());
}

// The first mountain named in the sentence decides. Lysá hora (level "1") is not known at
// knowledge 1, so the sentence gets no answer rather than falling through to Sněžka.
TEST(Encyclopedia, EarliestNamedMountainWins)
{
    Encyclopedia e;
    EXPECT_EQ(e.ask(u"kolik meri lysa hora nebo snezka"_s, 1), QString());
    EXPECT_EQ(e.ask(u"kolik meri snezka nebo lysa hora"_s, 1), u"Sněžka měří 1603 m."_s);
}

// Kepler (level 1) at knowledge 3 gets one of three vague lines. A single draw over 3 picks it, so
// draw 2 gives `recall2[1]`. The tag is still set to the person's key. At knowledge 1 a different
// line comes, despite draw 3.
TEST(Encyclopedia, VagueAnswersForHalfKnownPersons)
{
    const QStringList recall2{u"Jo, to je ňákej známej člověk, kdo jen může ..."_s,
                              u"To jméno je mi hrozně povědomý, jen si vzpomenout."_s,
                              u"Mám pocit, že je to nějakej slavnej člověk."_s};
    for (int draw = 1; draw <= 3; ++draw) {
        Encyclopedia e;
        e.random.script = {draw};
        EXPECT_EQ(e.ask(u"kdo je jan kepler"_s, 3), recall2[draw - 1]);
        EXPECT_EQ(e.random.ranges, QList<int>{3});
        EXPECT_EQ(e.s.answerTag, u"kepler"_s);
    }
    Encyclopedia small;
    small.random.script = {3};
    EXPECT_EQ(small.ask(u"kdo je jan kepler"_s, 1), u"Nemám tušení."_s);
}

// The insert places the level-7 row between Čapek and Kepler, so the row before it is Čapek's.
TEST(Encyclopedia, PersonLevelOutsideTheTableKeepsTheRecallOfTheRowBefore)
{
    Encyclopedia e;
    e.kb.persons.insert(1, Person{u"jan neruda"_s, u"neruda"_s, u"Jan Neruda byl básník."_s, 7});
    e.random.script = {1};
    // Row 1 (level 3) gives recall 3 at "Malá", and the level-7 row keeps it.
    EXPECT_EQ(e.ask(u"kdo je jan neruda"_s, 1), u"Jan Neruda byl básník."_s);
}

// A topic template on the question words answers in place of the lookup. A classic template gives
// way to a known mountain, but it answers when the lookup finds nothing, as for Lysá hora at
// knowledge 1 or 0.
TEST(Encyclopedia, TemplatesAnswerAroundTheLookups)
{
    Encyclopedia e;
    e.topic(u"int2ott"_s, {u"kolik"_s, u"meri"_s}, QString(), u"Téma."_s, u"tema"_s);
    EXPECT_EQ(e.ask(u"kolik meri snezka"_s), u"Téma."_s);

    Encyclopedia c;
    c.classic(u"int2ot"_s, {u"kolik"_s, u"meri"_s}, u"klasika"_s);
    EXPECT_EQ(c.ask(u"kolik meri snezka"_s), u"Sněžka měří 1603 m."_s);
    EXPECT_EQ(c.ask(u"kolik meri lysa hora"_s, 1), u"kolik+meri average1"_s);
    EXPECT_EQ(c.ask(u"kolik meri lysa hora"_s, 0), u"kolik+meri average1"_s);
    // A state named without any of the five forms leaves the stage to the classic templates.
    c.classic(u"datjsot"_s, {u"cesko"_s}, u"cesko"_s);
    EXPECT_EQ(c.ask(u"a co cesko"_s), u"cesko average1"_s);
}

// A level that is not a number shows the unexpected-error box and leaves no answer.
TEST(Encyclopedia, MountainLevelThatIsNoNumberIsReported)
{
    Encyclopedia e;
    e.kb.mountains[0].level = u"vysoka"_s;
    e.ask(u"kolik meri snezka"_s);
    ASSERT_EQ(e.frontend.boxes.size(), 1);
    EXPECT_TRUE(e.frontend.boxes[0].text.startsWith(u"Vyskytla se nepředpokládaná chyba,"_s));
    EXPECT_EQ(e.s.answer, QString());
}

// "3.0" counts as 3, so it is answered at knowledge 1. "2.5" is read without any box, yet at
// knowledge 4 it gets no answer.
TEST(Encyclopedia, MountainLevelIsComparedAsANumber)
{
    Encyclopedia e;
    e.kb.mountains[0].level = u"3.0"_s;
    EXPECT_EQ(e.ask(u"kolik meri snezka"_s, 1), u"Sněžka měří 1603 m."_s);
    e.kb.mountains[0].level = u"2.5"_s;
    EXPECT_EQ(e.ask(u"kolik meri snezka"_s, 4), QString());
    EXPECT_TRUE(e.frontend.boxes.isEmpty());
}

// A don't-know about a person leaves an answer from an earlier stage standing. A known person
// replaces it. Once the answer is cleared, the unknown name gets the don't-know line.
TEST(Encyclopedia, EarlierAnswerStandsUnlessThePersonIsKnown)
{
    Encyclopedia e;
    e.setKnowledge(4);
    e.words(u"kdo je jan"_s);
    e.s.answer = u"No já, kdo jinej."_s;
    answerQuestion(e.turn);
    EXPECT_EQ(e.s.answer, u"No já, kdo jinej."_s);

    e.words(u"kdo je karel capek"_s);
    e.s.answer = u"Něco jiného."_s;
    answerQuestion(e.turn);
    EXPECT_EQ(e.s.answer, u"Karel Čapek byl spisovatel."_s);

    EXPECT_EQ(e.ask(u"kdo je jan"_s), u"Sorry Josefe, to nevím."_s);
}
