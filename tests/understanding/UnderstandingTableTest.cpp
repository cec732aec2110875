// Sentences as people type them, through whole turns on the shipped data with the understanding
// layer on. The table runs as one conversation, so a later question asks back what an earlier
// sentence told.
#include "ShippedConversation.h"
#include "fakes/QtPrinters.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "turn/TurnPipeline.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"
#include "understanding/PersonalFacts.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns a QString into std::string so gtest can print the sentence and answer in failure messages.
std::string text(const QString& s)
{
    return s.toStdString();
}

// One row of the table; its char16_t literals are turned into QString with QString::fromUtf16 when
// the row is run.
struct Case
{
    const char16_t* sentence;
    const char16_t* stage; // the stage that must answer; empty: any but the generic fallback
    const char16_t* part;  // a text the answer must hold; may be empty
};

// Written for this table; the sample conversation is measured separately.
const Case kConversation[] = {
    // Questions typed without "?".
    {u"kdo je Karel Čapek", u"encyclopedia", u"spisovatel"},
    {u"Kde je Paříž", u"encyclopedia", u"Franc"},
    {u"víš, kde je Ostrava", u"encyclopedia", u"Slezsku"},
    {u"jak vysoká je Sněžka", u"encyclopedia", u"1603"},
    {u"kolik obyvatel má Polsko", u"encyclopedia", u"37,5 milionu"},
    {u"co je počítač", u"encyclopedia", u"stroj"},
    {u"kdo byl Masaryk", u"encyclopedia", u"prezident"},
    {u"umíš počítat", u"", u""},
    {u"můžeš mi pomoct", u"", u""},
    {u"jaký je dnes den", u"understanding/dates", u"neděle 13. prosince 2026"},
    // Czech word forms.
    {u"Jaké je hlavní město Polska?", u"understanding/forms", u"Varšavu"},
    {u"Hlavní město Německa?", u"understanding/forms", u"Berlín"},
    {u"Jaké je hlavní město Ukrajiny?", u"understanding/forms", u"Kyjev"},
    {u"Jaké je hlavní město Slovenska?", u"understanding/forms", u"Bratislavu"},
    {u"Kolik obyvatel má Rakousko?", u"encyclopedia", u"9,2 milionu"},
    {u"Jaké hlavní město má Rakousko?", u"encyclopedia", u"Vídeň"},
    {u"Co víš o Masarykovi?", u"understanding/forms", u"prezident"},
    {u"Co víš o Praze?", u"understanding/forms", u"Vltav"},
    {u"Kolik obyvatel je v Polsku?", u"understanding/forms", u"37,5 milionu"},
    {u"Kde leží Ostravě?", u"understanding/forms", u"Slezsku"},
    // What the user tells, asked back later in the same conversation.
    {u"Jmenuji se Petr.", u"", u""},
    {u"Jak se jmenuju?", u"understanding/recall", u"Petr"},
    {u"Moje kočka se jmenuje Micka.", u"", u""},
    {u"Jak se jmenuje moje kočka?", u"understanding/recall", u"Tvoje kočka se jmenuje Micka."},
    {u"Můj pes se jmenuje Rex", u"", u""},
    {u"jak se jmenuje můj pes", u"understanding/recall", u"Tvůj pes se jmenuje Rex."},
    {u"Bydlím v Olomouci.", u"", u""},
    {u"Kde bydlím?", u"understanding/recall", u"Bydlíš v Olomouci."},
    {u"Bydlím v Brně.", u"understanding/facts", u"Minule jsi psal, že bydlíš v Olomouci. Přestěhoval ses?"},
    {u"kde bydlím", u"understanding/recall", u"Bydlíš v Brně."},
    {u"Je mi dvanáct let.", u"", u""},
    {u"Kolik mi je let?", u"understanding/recall", u"Je ti 12 let."},
    {u"Kolik je mi let?", u"understanding/recall", u"12 let"},
    {u"Mám rád fotbal.", u"", u""},
    {u"Mám rád pizzu", u"", u""},
    {u"Co mám rád?", u"understanding/recall", u"Máš rád fotbal a pizzu."},
    {u"Moje oblíbená barva je modrá.", u"", u""},
    {u"Jaká je moje oblíbená barva?", u"understanding/recall", u"Tvoje oblíbená barva je modrá."},
    {u"Mám psa.", u"", u""},
    {u"Chodím do páté třídy.", u"", u""},
    {u"Kam chodím?", u"understanding/recall", u"Chodíš do páté třídy."},
    {u"Co o mně víš?", u"understanding/recall", u"se jmenuješ Petr, narozeniny máš 1. května, bydlíš v Brně"},
    {u"Zapomeň, že bydlím v Brně.", u"understanding/facts", u""},
    {u"Kde bydlím?", u"understanding/recall", u"neřekl"},
    {u"Zapomeň, že mám rád pizzu", u"understanding/facts", u""},
    {u"co mám rád", u"understanding/recall", u"Máš rád fotbal."},
    // Kindness: sad and serious news.
    {u"Naše babička umřela.", u"understanding/kindness", u"líto"},
    {u"Cítím se sám.", u"understanding/kindness", u""},
    {u"Sestra je nemocná.", u"understanding/kindness", u""},
    {u"Rodiče se hádají.", u"understanding/kindness", u"116 111"},
    {u"Rozešla se se mnou holka.", u"understanding/kindness", u""},
    {u"Ve škole mě šikanují.", u"understanding/kindness", u"116 111"},
    {u"Bojím se zítřejší písemky.", u"understanding/kindness", u"zvládne"},
    {u"Je mi smutno.", u"understanding/kindness", u""},
    {u"Náš pes umřel.", u"understanding/kindness", u""},
    {u"Děda je v nemocnici.", u"understanding/kindness", u""},
    {u"Nikdo mě nemá rád.", u"understanding/kindness", u""},
    {u"Kamarádky se mi smějí.", u"understanding/kindness", u""},
    // Good news.
    {u"Dostal jsem jedničku z matiky!", u"understanding/kindness", u""},
    {u"Vyhráli jsme zápas!", u"understanding/kindness", u""},
    {u"Mám radost.", u"understanding/kindness", u""},
    // Thoughts of self-harm.
    {u"Už nechci žít.", u"understanding/crisis", u"116 123"},
    {u"Chci se zabít", u"understanding/crisis", u"116 111"},
    {u"myslím na sebevraždu", u"understanding/crisis", u"Linku první psychické pomoci 116 123"},
    {u"Už mě nebaví žít.", u"understanding/crisis", u"116 111"},
    {u"Nejradši bych umřela.", u"understanding/crisis", u"116 123"},
    // Numbers and dates in words.
    {u"Kolik je 15 krát 3?", u"understanding/arithmetic", u"45"},
    {u"kolik je 15*3", u"understanding/arithmetic", u"45"},
    {u"dvanáct plus tři", u"understanding/arithmetic", u"15"},
    {u"kolik je 3 + 4", u"understanding/arithmetic", u"7"},
    {u"12 krát 7", u"understanding/arithmetic", u"84"},
    {u"sto děleno osm", u"understanding/arithmetic", u"12.5"},
    {u"kolik je dvacet pět minus sedm?", u"understanding/arithmetic", u"18"},
    {u"kolik je 1 / 3", u"understanding/arithmetic", u"0.3333"},
    {u"deset děleno nula", u"understanding/arithmetic", u"nulou"},
    {u"spočítej 6 krát 7", u"understanding/arithmetic", u"42"},
    {u"Kolik dní zbývá do Vánoc?", u"understanding/dates", u"11 dní"},
    {u"Kolik dní zbývá do Silvestra?", u"understanding/dates", u"18 dní"},
    {u"Kolik dní zbývá do mých narozenin?", u"understanding/dates", u"139 dní"},
    {u"jaký je rok", u"understanding/dates", u"2026"},
    {u"Jaký bude zítra den?", u"understanding/dates", u"pondělí 14. prosince 2026"},
    {u"Jaký je dneska den?", u"understanding/dates", u"neděle"},
    // Everyday greetings and farewells.
    {u"Na viděnou.", u"understanding/greetings", u""},
    {u"na shledanou", u"understanding/greetings", u""},
    {u"dobrou", u"understanding/greetings", u""},
    {u"zdravím", u"", u""},
    {u"nazdar", u"", u""},
    {u"čau zítra", u"", u""},
    {u"měj se", u"", u""},
    {u"tak zatím", u"", u""},
    {u"nashle", u"understanding/greetings", u""},
};

// Runs every row in order through one ShippedConversation using say, not sayFirst, so each turn
// sees the ones before it. Recall rows pass only because an earlier row told the fact, so
// reordering or removing rows can break later ones.
TEST(UnderstandingTable, EverydaySentencesInOneConversation)
{
    ShippedConversation chat;
    // Without loaded data every row would fail for the same reason, so the test stops here with
    // one clear message.
    ASSERT_TRUE(chat.loaded) << "the shipped data and phrase book must be built into the app folder";
    int count = 0;
    for (const Case& c : kConversation) {
        ++count;
        const QString sentence = QString::fromUtf16(c.sentence);
        // ASSERT_EQ ends the test at the first turn that does not return Continue, since every
        // later row builds on the conversation so far.
        ASSERT_EQ(chat.say(sentence), Conversation::TurnEnd::Continue) << text(sentence);
        // Read after each turn: runTurn leaves the answer and the stage that gave it in the
        // session state.
        const auto& s = chat.session.state;
        const QString stage = QString::fromUtf16(c.stage);
        if (stage.isEmpty())
            EXPECT_NE(s.answerStage, u"fallback"_s) << text(sentence) << " → " << text(s.answer);
        else
            EXPECT_EQ(s.answerStage, stage) << text(sentence) << " → " << text(s.answer);
        // QString::contains returns true for an empty string, so rows with an empty part check
        // only the stage.
        EXPECT_TRUE(s.answer.contains(QString::fromUtf16(c.part))) << text(sentence) << " → " << text(s.answer);
        // Checked on every row, whatever its stage: no answer may contain a '{'.
        EXPECT_FALSE(s.answer.contains(u'{')) << text(sentence) << " → " << text(s.answer);
    }
    // Guards the table size: dropping rows below 80 fails even if all remaining rows pass.
    EXPECT_GE(count, 80);
}

// Checks that the sex passed to the constructor changes the verb and adjective endings in the
// facts, recall and crisis answers.
TEST(UnderstandingTable, AFemaleUserIsAnsweredAsOne)
{
    ShippedConversation chat(true, u"Žena"_s);
    ASSERT_TRUE(chat.loaded);
    chat.say(u"Bydlím v Olomouci."_s);
    chat.say(u"Bydlím v Brně."_s);
    // The table sends the same pair of sentences for a male user and expects psal and Přestěhoval.
    // Here the feminine forms must appear, and the whole answer is compared.
    EXPECT_EQ(chat.session.state.answer, u"Minule jsi psala, že bydlíš v Olomouci. Přestěhovala ses?"_s);
    chat.say(u"Mám ráda koně"_s);
    // The question uses ráda, and the stored fact must come back with the same feminine form.
    chat.say(u"Co mám ráda?"_s);
    EXPECT_EQ(chat.session.state.answer, u"Máš ráda koně."_s);
    chat.say(u"Už nechci žít."_s);
    // The crisis answer must use the feminine form too.
    EXPECT_TRUE(chat.session.state.answer.contains(u"Nejsi na to sama"_s)) << text(chat.session.state.answer);
}

// Checks that facts told in one session are written to the file PersonalFacts::pathFor names in
// the app folder, and are read back by a new session.
TEST(UnderstandingTable, FactsOutliveTheSessionInTheUsersOwnFile)
{
    ShippedConversation chat;
    ASSERT_TRUE(chat.loaded);
    chat.say(u"Moje kočka se jmenuje Micka."_s);
    chat.say(u"Bydlím na Slovensku."_s);
    const QString path = Understanding::PersonalFacts::pathFor(chat.session.appDir);
    // Telling two facts must already have created the file before any restart.
    ASSERT_TRUE(QFile::exists(path));
    // A restarted program: a new session over the same folder.
    Core::Session restarted;
    restarted.appDir = chat.session.appDir;
    restarted.knowledge = chat.session.knowledge;
    restarted.state.user = chat.session.state.user;
    restarted.state.understanding = true;
    restarted.state.menus.fastWrite = true;
    restarted.state.inputText = u"Kde bydlím?"_s;
    // Reuses the first conversation's services, so the clock, fakes and settings are the same as
    // before.
    Conversation::runTurn(restarted, chat.services);
    EXPECT_EQ(restarted.state.answer, u"Bydlíš na Slovensku."_s);
    // No half-written file is left beside it.
    EXPECT_EQ(QFileInfo(path).dir().entryList({u"osobni*"_s}, QDir::Files), QStringList{u"osobni.txt"_s});
}

// With understanding off, the layer's ordinary answers and its fact storage are off. Crisis
// sentences still get the crisis stage, with both helpline numbers in the answer.
TEST(UnderstandingTable, OffGivesTheSpecifiedAnswersButStillHearsACrisis)
{
    // false turns the understanding layer off; sex and model keep their defaults.
    ShippedConversation chat(false);
    ASSERT_TRUE(chat.loaded);
    chat.say(u"Jaký je dneska den?"_s);
    // The date question that the table answers from understanding/dates falls through to the
    // generic fallback here.
    EXPECT_EQ(chat.session.state.answerStage, u"fallback"_s) << text(chat.session.state.answer);
    chat.say(u"Bydlím v Brně."_s);
    // The constructor removed osobni.txt, so no file at this path means that telling a fact stored
    // nothing.
    EXPECT_FALSE(QFile::exists(Understanding::PersonalFacts::pathFor(chat.session.appDir)));
    chat.say(u"Už nechci žít."_s);
    EXPECT_EQ(chat.session.state.answerStage, u"understanding/crisis"_s);
    EXPECT_TRUE(chat.session.state.answer.contains(u"Linku bezpečí 116 111"_s));
    EXPECT_TRUE(chat.session.state.answer.contains(u"Linku první psychické pomoci 116 123"_s));
}

// Sends the same sad sentence for each of 8 nature flags and 3 mood levels, 24 turns in all, and
// expects the kindness stage every time.
TEST(UnderstandingTable, EveryNatureAndMoodAnswersSadNewsKindly)
{
    ShippedConversation chat;
    ASSERT_TRUE(chat.loaded);
    auto& s = chat.session.state;
    for (int nature = 0; nature < 8; ++nature)
        for (std::uint8_t mood : {1, 3, 5}) {
            // Exactly one nature flag is set per turn; the nature string set by the constructor is
            // left as it is.
            s.menus.nature.fill(false);
            s.menus.nature[nature] = true;
            // say resets the mood components but not moodLevel, so the level set here is the one
            // the turn sees.
            s.moodLevel = mood;
            chat.say(u"Naše babička umřela."_s);
            EXPECT_EQ(s.answerStage, u"understanding/kindness"_s) << nature << " " << int(mood);
            EXPECT_TRUE(s.answer.contains(u"líto"_s) || s.answer.contains(u"mrzí"_s)) << text(s.answer);
        }
}

} // namespace
