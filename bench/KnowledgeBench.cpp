// The knowledge base at full capacity: the start-up load, one question and one statement.
#include "fakes/FakeServices.h"
#include "fakes/FakeFrontend.h"
#include "fakes/FakePlatform.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/Turn.h"
#include "knowledge/CzechStemmer.h"
#include "knowledge/Encyclopedia.h"
#include "knowledge/KnowledgeIndex.h"
#include "knowledge/FactSearch.h"
#include "knowledge/IntentModel.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"
#include "core/TextFold.h"
#include "knowledge/SentenceTemplates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Writes each record as one encoded line ending in CR LF, keyed from 1 in list order, so the first
// record gets key 1. `section(u'/', 0, -2)` keeps everything before the last slash:
// "d/databaze/datosob.dbf" gives "d/databaze", which is created first. A failed open or a short
// write ends the program through qFatal rather than letting a benchmark time a half-written
// folder.
void writeRecords(const QString& path, const QList<QStringList>& records)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < records.size(); ++i)
        bytes += Core::encodeRecordLine(Core::joinFields(records[i]), static_cast<std::int16_t>(i + 1)) + "\r\n";
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Appends the number to the stem, e.g. n(u"jmeno", 7) gives "jmeno7"; every generated name is
// unique per row this way.
QString n(const QString& stem, int i)
{
    return stem + QString::number(i);
}

// 1000 persons, 100 rows in every other table, 20 × 100 templates, 34 weather lines and
// 1000 jokes; the names the benchmarks ask about sit in the last rows.
QString writeFullAppDir(const QString& d)
{
    // All tables are built in memory first and only then written, one file per table.
    QList<QStringList> persons, states, mountains, places, things, abbreviations, weather;
    // Person i gets the full name "jmenoI prijmeniI", the surname alone, a description, and a last
    // field that cycles 1, 2, 3 through i % 3 + 1, so person 1000 has "jmeno1000 prijmeni1000" and
    // 2.
    for (int i = 1; i <= 1000; ++i)
        persons << QStringList{n(u"jmeno"_s, i) + u' ' + n(u"prijmeni"_s, i), n(u"prijmeni"_s, i),
                               u"Osobnost číslo "_s + QString::number(i) + u", známá svým dílem."_s,
                               QString::number(i % 3 + 1)};
    // `i % 2` is 1 for odd rows, which get an empty second field; only the even rows carry a
    // second name ("druheN", "vrchN"), so both shapes occur in equal numbers.
    for (int i = 1; i <= 100; ++i) {
        states << QStringList{n(u"stat"_s, i), i % 2 ? QString() : n(u"druhe"_s, i), u"1 000 km2"_s, u"2 miliony"_s,
                              n(u"Město "_s, i), n(u"Stát "_s, i), u"v Evropě"_s, u"3"_s};
        mountains << QStringList{n(u"hora"_s, i), i % 2 ? QString() : n(u"vrch"_s, i), QString(), n(u"hora"_s, i),
                                 u"1603"_s, u"v pohoří"_s, n(u"Hora "_s, i), u"3"_s};
        places << QStringList{n(u"reka"_s, i), n(u"Řeka "_s, i) + u" teče na sever."_s, u"3"_s};
        // Even rows get the two-word name "vecN velka", odd rows the single word, so lookups meet
        // names of both lengths.
        things << QStringList{n(u"vec"_s, i) + (i % 2 ? QString() : u" velka"_s), n(u"Věc "_s, i), u"3"_s};
        abbreviations << QStringList{n(u"zk"_s, i), n(u"Zkratka "_s, i), u"3"_s};
    }
    // Thirty-four identical weather lines, each 99 characters of '1'.
    for (int i = 1; i <= 34; ++i)
        weather << QStringList{QString(99, u'1')};
    writeRecords(d + u"/databaze/datosob.dbf"_s, persons);
    writeRecords(d + u"/databaze/datstaty.dbf"_s, states);
    writeRecords(d + u"/databaze/dathory.dbf"_s, mountains);
    writeRecords(d + u"/databaze/datzeme.dbf"_s, places);
    writeRecords(d + u"/databaze/datveci.dbf"_s, things);
    writeRecords(d + u"/databaze/datzkrat.dbf"_s, abbreviations);
    writeRecords(d + u"/databaze/pocasi.dbf"_s, weather);
    QList<QStringList> facts; // the facts table at its capacity
    // Runs from 1 up to and including kFactCapacity, so the facts table is exactly full, not over.
    for (int i = 1; i <= Core::kFactCapacity; ++i)
        facts << QStringList{n(u"fakt"_s, i) + u" nejvyssi hora"_s,
                             u"Nejvyšší horou oblasti "_s + QString::number(i) + u" je vrch, který měří 1 603 m."_s, u"3"_s};
    writeRecords(d + u"/databaze/fakta.dbf"_s, facts);

    // One entry per template table: its file name, how many leading word fields each record has,
    // and whether its records end in the topic layout or in the six-answer layout.
    const struct
    {
        const char16_t* name;
        int words;
        bool topic;
    } templates[] = {{u"datjs", 1, false},   {u"datjsot", 1, false}, {u"int2oz", 2, false}, {u"int2ot", 2, false},
                     {u"int3oz", 3, false},  {u"int3ot", 3, false},  {u"int4oz", 4, false}, {u"int4ot", 4, false},
                     {u"int5oz", 5, false},  {u"int5ot", 5, false},  {u"datjst", 1, true},  {u"datjsott", 1, true},
                     {u"int2ozt", 2, true},  {u"int2ott", 2, true},  {u"int3ozt", 3, true}, {u"int3ott", 3, true},
                     {u"int4ozt", 4, true},  {u"int4ott", 4, true},  {u"int5ozt", 5, true}, {u"int5ott", 5, true}};
    // Each of the 20 tables gets 100 records. Word w of row r is name + 'w' + r + 'x' + w, e.g.
    // row 7, word 2 of "int3oz" is "int3ozw7x2", and "datjsw100x1" is the only word of the last
    // datjs row. Every record ends with the table's own name.
    for (const auto& t : templates) {
        const QString name = QString::fromUtf16(t.name);
        QList<QStringList> records;
        for (int r = 1; r <= 100; ++r) {
            QStringList record;
            for (int w = 1; w <= t.words; ++w)
                record << name + u'w' + QString::number(r) + u'x' + QString::number(w);
            if (t.topic)
                record << u"tema"_s << u"Odpověď na téma."_s << name;
            else
                record << u"Dobře."_s << u"Výborně."_s << u"Průměrně."_s << u"Ujde to."_s << u"Špatně."_s
                       << u"Hrozně."_s << name;
            records << record;
        }
        writeRecords(d + u"/inteligence/"_s + name + u".dbf"_s, records);
    }
    // Each joke is two lines followed by a "$" line, written as raw bytes rather than through the
    // record encoder.
    QByteArray jokes;
    for (int i = 1; i <= 1000; ++i)
        jokes += "Jde takhle jeden vtip po ulici\r\na potk\xe1 druh\xfd.\r\n$\r\n";
    QFile file(d + u"/datvtipy.txt"_s);
    if (!file.open(QIODevice::WriteOnly) || file.write(jokes) != jokes.size())
        qFatal("cannot write jokes");
    // The shipped phrase book: the load reads it and the stem index covers every table above.
    QFile::copy(QStringLiteral(DRMLIK_APP_DIR "/porozumeni.txt"), d + u"/porozumeni.txt"_s);
    return d;
}

// Both statics are initialised on the first call only, so the folder is written once per process
// and every benchmark that calls this shares it. The QTemporaryDir lives until program exit and
// removes the folder then.
QString fullAppDir()
{
    static QTemporaryDir dir;
    static const QString path = writeFullAppDir(dir.path());
    return path;
}

// The folder is written before the timed loop, so only the loads are measured. Every iteration
// loads into the same KnowledgeBase, which is reset untimed afterwards.
void BM_LoadKnowledgeFull(benchmark::State& bench)
{
    const QString dir = fullAppDir();
    Knowledge::SilentLoadProgress progress;
    Core::KnowledgeBase kb;
    for (auto _ : bench) {
        Knowledge::loadKnowledge(dir, kb, progress);
        // Keeps the loaded tables observable, so the load cannot be discarded as unused.
        benchmark::DoNotOptimize(kb);
        // The program loads into empty tables once; freeing them is no part of the load.
        bench.PauseTiming();
        kb = {};
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_LoadKnowledgeFull)->Unit(benchmark::kMillisecond);

// The data the program ships with, as every start of the program loads it.
void BM_LoadKnowledgeShipped(benchmark::State& bench)
{
    Knowledge::SilentLoadProgress progress;
    Core::KnowledgeBase kb;
    for (auto _ : bench) {
        // DRMLIK_APP_DIR is a build-time path to the shipped data; this load reads the real files,
        // not the generated folder.
        Knowledge::loadKnowledge(QStringLiteral(DRMLIK_APP_DIR), kb, progress);
        benchmark::DoNotOptimize(kb);
        bench.PauseTiming();
        kb = {};
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_LoadKnowledgeShipped)->Unit(benchmark::kMillisecond);

// A fact question through the search by meaning, on the shipped data.
void BM_FactQuestion(benchmark::State& bench)
{
    Knowledge::SilentLoadProgress progress;
    Core::KnowledgeBase kb;
    // Loaded once outside the loop, so only the answering is timed.
    Knowledge::loadKnowledge(QStringLiteral(DRMLIK_APP_DIR), kb, progress);
    const QString questions[] = {u"Kdo napsal Babičku?"_s, u"kdy zemřel Mozart"_s, u"Jaká je nejdelší řeka v Evropě?"_s,
                                 u"Kolik lidí žije v Brně?"_s, u"Kdo je americký prezident?"_s, u"Kde leží Bolívie?"_s};
    size_t i = 0;
    for (auto _ : bench) {
        // Cycles through the six questions, so iteration 7 asks the first one again; every
        // question weighs equally in the mean.
        Knowledge::FactReply reply = Knowledge::answerFactText(kb, questions[i++ % std::size(questions)]);
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_FactQuestion)->Unit(benchmark::kMicrosecond);

// FakeServices<> is the base class and supplies `services`, which is built before any member.
// `turn` holds references to `session` and `services`, so `session` must stay declared above
// `turn`, or the turn would bind to an unconstructed session.
struct FullTurn : FakeServices<>
{
    Core::Session session;
    Core::Turn turn{session, services};

    // Loads the full generated folder into the session's knowledge and sets the menu, level, mood
    // and salutation the question and statement paths read before they answer.
    FullTurn()
    {
        Knowledge::SilentLoadProgress progress;
        Knowledge::loadKnowledge(fullAppDir(), session.knowledge, progress);
        session.state.menus.knowledge = Core::KnowledgeItem::Genius;
        session.state.knowledgeLevel = 4;
        session.state.moodLevel = 3;
        session.state.user.salutation = u"Josefe"_s;
    }
    // Clears every slot, then fills from index 1, leaving slot 0 empty: {"kdo","je"} gives
    // words[1] = "kdo" and words[2] = "je". The list must be shorter than the array, or the write
    // runs past its end.
    void words(const QStringList& list)
    {
        session.state.words.fill({});
        for (int i = 0; i < list.size(); ++i)
            session.state.words[i + 1] = list[i];
    }
};

// A person in the last row: every table before the person lookup is searched in vain first.
void BM_QuestionFullTables(benchmark::State& bench)
{
    FullTurn t;
    t.words({u"kdo"_s, u"je"_s, u"to"_s, u"jmeno1000"_s, u"prijmeni1000"_s, u"ktereho"_s, u"znas"_s});
    for (auto _ : bench) {
        // Clearing the answer and its tag every iteration makes each iteration answer from
        // scratch, and leaves the check after the loop seeing only what the final iteration
        // produced.
        t.session.state.answer.clear();
        t.session.state.answerTag.clear();
        Knowledge::answerQuestion(t.turn);
        benchmark::DoNotOptimize(t.session.state.answer);
    }
    // Without this check a lookup that silently stopped early would report a fast but meaningless
    // time; SkipWithError marks the run as failed instead.
    if (t.session.state.answerTag != u"prijmeni1000")
        bench.SkipWithError("the question was not answered from the last person");
}
BENCHMARK(BM_QuestionFullTables)->Unit(benchmark::kMicrosecond);

// A statement answered by the last record of the one-word table, tried last of all ten.
void BM_StatementFullTables(benchmark::State& bench)
{
    FullTurn t;
    // The last word, "datjsw100x1", is the single word of row 100 in datjs, so the match can only
    // come from the last record of that table.
    t.words({u"tohle"_s, u"je"_s, u"dlouha"_s, u"veta"_s, u"ktera"_s, u"konci"_s, u"slovem"_s, u"datjsw100x1"_s});
    for (auto _ : bench) {
        t.session.state.answer.clear();
        t.session.state.answerTag.clear();
        Knowledge::matchStatementTemplates(t.turn);
        benchmark::DoNotOptimize(t.session.state.answer);
    }
    if (!t.session.state.answerTag.startsWith(u"datjs"))
        bench.SkipWithError("the statement was not answered from the one-word table");
}
BENCHMARK(BM_StatementFullTables)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The part of the load that builds the lookups.
void BM_BuildKnowledgeIndex(benchmark::State& bench)
{
    // The load runs once, untimed; each iteration then rebuilds the lookups from the same filled
    // tables.
    Knowledge::SilentLoadProgress progress;
    Core::KnowledgeBase kb;
    Knowledge::loadKnowledge(fullAppDir(), kb, progress);
    for (auto _ : bench)
        benchmark::DoNotOptimize(Knowledge::makeIndex(kb));
}
BENCHMARK(BM_BuildKnowledgeIndex)->Unit(benchmark::kMillisecond);

} // namespace

// The light stemmer on word forms as they are typed; one iteration stems one word.
void BM_CzechStem(benchmark::State& bench)
{
    // Ten forms, taken in turn with i % 10, so the mean covers all of them equally.
    const QStringList forms{u"polska"_s,   u"praze"_s,     u"snezce"_s,  u"masarykovi"_s, u"nemecka"_s,
                            u"ukrajiny"_s, u"slovenska"_s, u"hlavnim"_s, u"obyvatelum"_s, u"kockou"_s};
    qsizetype i = 0;
    for (auto _ : bench)
        benchmark::DoNotOptimize(Knowledge::czechStem(forms[i++ % forms.size()]));
    // Reporting one item per iteration lets the output show words stemmed per second.
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_CzechStem);

// The intent model on everyday sentences, as each turn reads one; one iteration classifies one.
void BM_ClassifyIntent(benchmark::State& bench)
{
    // The model is read from zamery.bin in the shipped folder; a missing file or a failed load
    // skips the benchmark instead of timing an empty model.
    QFile file(QStringLiteral(DRMLIK_APP_DIR "/zamery.bin"));
    Knowledge::IntentModel model;
    if (!file.open(QIODevice::ReadOnly) || !model.load(file.readAll())) {
        bench.SkipWithError("no intent model in the app folder");
        return;
    }
    const QStringList typed{u"kolik je hodin?"_s, u"jaký bude zítra počasí"_s, u"řekni mi vtip"_s,
                            u"dneska mi je fakt smutno"_s, u"kdo napsal babičku"_s, u"jak se jmenuje můj pes"_s,
                            u"mám radost, udělala jsem zkoušku"_s, u"kdy má svátek Petr"_s};
    // Folding happens once before the loop, so only classification is timed.
    QStringList folded;
    for (const QString& t : typed)
        folded << Core::foldText(t);
    qsizetype i = 0;
    for (auto _ : bench) {
        // The same index picks the folded form and its original, since classify takes both.
        const qsizetype at = i++ % typed.size();
        benchmark::DoNotOptimize(model.classify(folded[at], typed[at]));
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ClassifyIntent)->Unit(benchmark::kMicrosecond);
