// Mean time of one whole turn over a mix of everyday sentences and the shipped data: every stage,
// the per-turn file reads and the tail.
#include "fakes/FakeServices.h"
#include "fakes/FakePlatform.h"
#include "fakes/SilentFrontend.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "turn/TurnPipeline.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sentences a new user types, with the skills of this program among them. Statements that
// would be remembered are left out: the supplement file would grow with every iteration.
const QStringList kEverydaySentences{
    u"Ahoj"_s,          u"Dobrý den"_s,          u"Jak se máš?"_s,          u"Jak se ti vede?"_s,
    u"Kolik je hodin?"_s, u"Co je dnes za den?"_s, u"Kdo má dnes svátek?"_s, u"Jaké bude počasí zítra?"_s,
    u"Řekni vtip"_s,    u"Mám hlad."_s,          u"Jsem unavený."_s,        u"Nudím se."_s,
    u"Dobré ráno"_s,    u"Děkuju"_s,             u"Promiň"_s,               u"Dobrou noc"_s,
    u"kolik je 12*3?"_s, u"Ty jsi blbej"_s,      u"Kdo je Petr?"_s,         u"Co jsi říkal?"_s,
    u"Kde leží Praha?"_s, u"Co je počítač?"_s,   u"Máš rád hudbu?"_s,       u"Jdu do školy."_s,
};

// The shipped app folder copied aside, so that the run never writes beside the real program.
bool copyAppData(const QString& from, const QString& to)
{
    QDirIterator it(from, {u"*.dbf"_s, u"*.txt"_s}, QDir::Files, QDirIterator::Subdirectories);
    bool any = false;
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        any = QFile::copy(source, target) || any;
    }
    QFile(to + u"/doplnky.dbf"_s).open(QIODevice::WriteOnly);
    return any;
}

// One copy for every run of the benchmark, aged past the moment when a file counts as just written,
// as the data files of an installed program are.
const QTemporaryDir* agedAppData()
{
    static QTemporaryDir dir;
    static const bool copied = copyAppData(QStringLiteral(DRMLIK_APP_DIR), dir.path());
    static const bool aged = (QThread::sleep(3), true);
    return copied && aged ? &dir : nullptr;
}

// A conversation over the aged copy of the shipped data; `error` says why it could not load.
struct ShippedSession
{
    FakeServices<Core::Random, SilentFrontend> fakes;
    Core::Services& services = fakes.services;
    Core::Session session;
    std::string error;

    explicit ShippedSession(bool understanding)
    {
        const QTemporaryDir* data = agedAppData();
        if (!data) {
            error = "no packed data in the app folder";
            return;
        }
        session.appDir = data->path();
        try {
            Knowledge::SilentLoadProgress silent;
            Knowledge::loadKnowledge(session.appDir, session.knowledge, silent);
        } catch (const Knowledge::LoadFailure& failure) {
            error = failure.description().toStdString();
            return;
        }
        auto& s = session.state;
        s.user = {u"Josef"_s, u"01.05"_s, u"Josefe"_s, u"Muž"_s};
        s.bot = {u"Jan"_s, u"Honzo"_s};
        s.menus.fastWrite = true;
        s.menus.grammarCheck = true;
        s.menus.knowledge = Core::KnowledgeItem::Normal;
        s.menus.nature[1] = true; // Klidná
        s.pranksAllowed = false;
        s.understanding = understanding;
    }

    void run(benchmark::State& bench, const QStringList& sentences)
    {
        if (!error.empty()) {
            bench.SkipWithError(error.c_str());
            return;
        }
        auto& s = session.state;
        qsizetype i = 0;
        for (auto _ : bench) {
            s.inputText = sentences[i++ % sentences.size()];
            s.answerTagHistory.fill({}); // keep repetition from ending the run
            s.moodComponentA = s.moodComponentB = {};
            benchmark::DoNotOptimize(Conversation::runTurn(session, services));
        }
        bench.SetItemsProcessed(bench.iterations());
    }
};

// The everyday mix, with the understanding layer off (0) and on (1).
void BM_WholeTurnWithShippedData(benchmark::State& bench)
{
    ShippedSession(bench.range(0) != 0).run(bench, kEverydaySentences);
}
BENCHMARK(BM_WholeTurnWithShippedData)->Arg(0)->Arg(1);

// Sentences the understanding layer answers: word forms, numbers and dates in words, a question
// about the user, kindness, greetings, a question without "?".
const QStringList kLayerSentences{
    u"Jaké je hlavní město Polska?"_s, u"Kolik je 15 krát 3?"_s,        u"dvanáct plus tři"_s,
    u"Jaký je dneska den?"_s,          u"Kolik dní zbývá do Vánoc?"_s,  u"Kde bydlím?"_s,
    u"Naše babička umřela."_s,         u"Na viděnou."_s,                u"Co víš o Masarykovi?"_s,
    u"kdo je Karel Čapek"_s,           u"Cítím se sám."_s,              u"Hlavní město Německa?"_s,
};

void BM_TurnThroughUnderstanding(benchmark::State& bench)
{
    ShippedSession(true).run(bench, kLayerSentences);
}
BENCHMARK(BM_TurnThroughUnderstanding);

} // namespace
