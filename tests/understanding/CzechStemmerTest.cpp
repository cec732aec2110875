/*
 * Measures Knowledge::czechStem against hand-labelled Czech word forms, and checks the index
 * lookup that maps a typed form to a word the tables know. measure flattens kLabelledForms into
 * one list that records which word each form belongs to. It then compares the stems of every
 * unordered pair of forms. The first test turns those pair counts into precision and recall and
 * holds each to a floor. The other tests check chosen declined names directly and build a small
 * KnowledgeBase to see that knownFormOf leaves a word the tables already hold as it is.
 */
#include "knowledge/CzechStemmer.h"
#include "core/KnowledgeBase.h"
#include "knowledge/KnowledgeIndex.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// Folded word forms, each row the forms of one word: names of places, states, mountains and
// people, and words the questions use. Written for this test, with the forms people type.
const QList<QStringList> kLabelledForms{
    {u"praha"_s, u"prahy"_s, u"praze"_s, u"prahu"_s, u"prahou"_s},
    {u"polsko"_s, u"polska"_s, u"polsku"_s, u"polskem"_s},
    {u"nemecko"_s, u"nemecka"_s, u"nemecku"_s, u"nemeckem"_s},
    {u"slovensko"_s, u"slovenska"_s, u"slovensku"_s, u"slovenskem"_s},
    {u"ukrajina"_s, u"ukrajiny"_s, u"ukrajine"_s, u"ukrajinu"_s, u"ukrajinou"_s},
    {u"snezka"_s, u"snezky"_s, u"snezce"_s, u"snezku"_s, u"snezkou"_s},
    {u"masaryk"_s, u"masaryka"_s, u"masarykovi"_s, u"masarykem"_s},
    {u"brno"_s, u"brna"_s, u"brne"_s, u"brnem"_s},
    {u"olomouc"_s, u"olomouce"_s, u"olomouci"_s},
    {u"mesto"_s, u"mesta"_s, u"meste"_s, u"mestem"_s, u"mestu"_s},
    {u"hora"_s, u"hory"_s, u"hore"_s, u"horu"_s, u"horou"_s},
    {u"pariz"_s, u"parize"_s, u"parizi"_s, u"parizem"_s},
    {u"rakousko"_s, u"rakouska"_s, u"rakousku"_s},
    {u"italie"_s, u"italii"_s},
    {u"kocka"_s, u"kocky"_s, u"kocce"_s, u"kocku"_s, u"kockou"_s},
    {u"pes"_s, u"psa"_s, u"psovi"_s, u"psem"_s},
    {u"skola"_s, u"skoly"_s, u"skole"_s, u"skolu"_s, u"skolou"_s},
    {u"evropa"_s, u"evropy"_s, u"evrope"_s, u"evropu"_s},
    {u"vltava"_s, u"vltavy"_s, u"vltave"_s, u"vltavu"_s},
    {u"karel"_s, u"karla"_s, u"karlovi"_s, u"karlem"_s},
    {u"capek"_s, u"capka"_s, u"capkovi"_s, u"capkem"_s},
    {u"hlavni"_s, u"hlavniho"_s, u"hlavnim"_s},
    {u"obyvatel"_s, u"obyvatele"_s, u"obyvatelum"_s},
    {u"ostrava"_s, u"ostravy"_s, u"ostrave"_s, u"ostravu"_s},
    {u"madarsko"_s, u"madarska"_s, u"madarsku"_s},
    {u"krkonose"_s, u"krkonos"_s, u"krkonosich"_s},
    {u"komensky"_s, u"komenskeho"_s, u"komenskemu"_s, u"komenskym"_s},
    {u"pocitac"_s, u"pocitace"_s, u"pocitaci"_s, u"pocitacem"_s},
    {u"babicka"_s, u"babicky"_s, u"babicce"_s, u"babicku"_s},
    {u"japonsko"_s, u"japonska"_s, u"japonsku"_s},
};

// Counts over every unordered pair of the 118 forms, that is 118 * 117 / 2 = 6903 pairs.
struct Figures
{
    int joined = 0;        // pairs of forms that share a stem
    int joinedRightly = 0; // of those, pairs of one word
    int sameWord = 0;      // pairs of forms of one word
};

// The 30 rows hold 118 forms. Same-word pairs are the sum of n(n-1)/2 over the rows: 7 rows of
// five, 15 of four, 7 of three and one of two give 70 + 90 + 21 + 1 = 182.
Figures measure()
{
    QStringList forms;
    QList<int> word;
    for (int w = 0; w < kLabelledForms.size(); ++w)
        for (const QString& form : kLabelledForms[w]) {
            forms << form;
            word << w;
        }
    Figures f;
    for (int i = 0; i < forms.size(); ++i)
        for (int j = i + 1; j < forms.size(); ++j) {
            // j starts at i + 1, so each unordered pair is counted once and no form is paired with
            // itself.
            const bool same = word[i] == word[j];
            const bool joined = Knowledge::czechStem(forms[i]) == Knowledge::czechStem(forms[j]);
            f.sameWord += same;
            f.joined += joined;
            f.joinedRightly += joined && same;
        }
    return f;
}

TEST(CzechStemmer, JoinsTheFormsOfOneWordAndKeepsOtherWordsApart)
{
    const Figures f = measure();
    // Precision is the share of joined pairs that belong to one word, and recall is the share of
    // same-word pairs the stemmer joined. With 182 same-word pairs, the 0.70 recall floor needs at
    // least 128 of them joined.
    const double precision = double(f.joinedRightly) / f.joined;
    const double recall = double(f.joinedRightly) / f.sameWord;
    // Recorded as test properties, so the figures reach the test report as well as standard
    // output.
    RecordProperty("precision", QString::number(precision, 'f', 3).toStdString());
    RecordProperty("recall", QString::number(recall, 'f', 3).toStdString());
    std::printf("stemmer on %d labelled pairs: precision %.3f, recall %.3f\n", f.sameWord, precision, recall);
    EXPECT_GE(precision, 0.95);
    EXPECT_GE(recall, 0.70);
}

TEST(CzechStemmer, DeclinedPlaceAndPersonNamesShareTheirStem)
{
    const std::initializer_list<std::pair<QStringView, QStringView>> kPairs{
        {u"polska", u"polsko"}, {u"praze", u"praha"},          {u"snezce", u"snezka"},
        {u"masarykovi", u"masaryk"}, {u"nemecka", u"nemecko"}, {u"ukrajiny", u"ukrajina"}};
    for (const auto& [form, name] : kPairs)
        EXPECT_EQ(Knowledge::czechStem(form), Knowledge::czechStem(name)) << form.toString().toStdString();
    // Short words keep their shape: three letters are never cut.
    EXPECT_EQ(Knowledge::czechStem(u"kde"), u"kde"_s);
}

TEST(CzechStemmer, AFormNeverReplacesAWordTheTablesKnow)
{
    Core::KnowledgeBase kb;
    // polsko goes in as a state and polska as a place, so polska is both a table word and a
    // declined form of polsko.
    kb.states.append({u"polsko"_s, {}, {}, {}, {}, u"Polsko"_s, {}, 3});
    kb.places.append({u"polska"_s, u"Polská je ulice."_s, 1});
    const Knowledge::KnowledgeIndex index = Knowledge::makeIndex(kb);
    EXPECT_EQ(Knowledge::knownFormOf(index, u"polska"), QString()); // known as it is
    // A form missing from the tables maps to the table word that shares its stem.
    EXPECT_EQ(Knowledge::knownFormOf(index, u"polsku"), u"polsko"_s);
    EXPECT_EQ(Knowledge::knownFormOf(index, u"hlavnim"), u"hlavni"_s);
    // An unknown word gives the same empty string as a word already known as it stands.
    EXPECT_EQ(Knowledge::knownFormOf(index, u"xyzw"), QString());
}

} // namespace
