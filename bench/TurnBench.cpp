// Mean time of one whole turn over a mix of everyday sentences.
#include "fakes/FakePlatform.h"
#include "fakes/SilentFrontend.h"

#include "engine/Services.h"
#include "engine/Session.h"
#include "engine/SettingsStore.h"
#include "engine/TurnPipeline.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kSentences{
    u"Ahoj"_s,          u"Jak se máš?"_s,       u"Kolik je hodin?"_s,   u"Mám hlad."_s,
    u"Dobrý den"_s,     u"Kdo má dnes svátek?"_s, u"Řekni vtip"_s,      u"Jsi chytrý."_s,
    u"Děkuju"_s,        u"Co je počítač?"_s,    u"Kde leží Praha?"_s,   u"Pojď si povídat."_s,
    u"kolik je 12*3?"_s, u"Nudím se."_s,        u"Promiň"_s,            u"To je pravda"_s,
};

void BM_RunTurn(benchmark::State& bench)
{
    QTemporaryDir dir;
    SilentFrontend frontend;
    FakePlatform platform;
    Engine::FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)));
    Engine::Random random(1);
    Engine::MemorySettingsStore settings;
    Engine::Services services{frontend, platform, clock, random, settings};
    Engine::Session session;
    session.appDir = QStringLiteral(DRMLIK_APP_DIR);
    auto& s = session.state;
    s.user = {u"Josef"_s, u"01.05"_s, u"Josefe"_s, u"Muž"_s};
    s.bot = {u"Jan"_s, u"Honzo"_s};
    s.menus.fastWrite = true;
    s.menus.grammarCheck = true;
    s.menus.knowledgeGenius = true;
    s.nature = u"Umírněná"_s;

    qsizetype i = 0;
    for (auto _ : bench) {
        s.inputText = kSentences[i++ % kSentences.size()];
        s.answerTagHistory.fill({}); // keep repetition from ending the run
        benchmark::DoNotOptimize(Engine::runTurn(session, services));
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_RunTurn);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
