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

void BM_WholeTurnWithShippedData(benchmark::State& bench)
{
    const QTemporaryDir* data = agedAppData();
    if (!data) {
        bench.SkipWithError("no packed data in the app folder");
        return;
    }
    const QTemporaryDir& dir = *data;
    FakeServices<Core::Random, SilentFrontend> fakes;
    Core::Services& services = fakes.services;
    Core::Session session;
    session.appDir = dir.path();
    try {
        Knowledge::SilentLoadProgress silent;
        Knowledge::loadKnowledge(session.appDir, session.knowledge, silent);
    } catch (const Knowledge::LoadFailure& failure) {
        bench.SkipWithError(failure.description().toStdString().c_str());
        return;
    }
    auto& s = session.state;
    s.user = {u"Josef"_s, u"01.05"_s, u"Josefe"_s, u"Muž"_s};
    s.bot = {u"Jan"_s, u"Honzo"_s};
    s.menus.fastWrite = true;
    s.menus.grammarCheck = true;
    s.menus.knowledge = Core::KnowledgeItem::Normal;
    s.menus.nature[1] = true; // Klidná
    s.shities = u"Off"_s;

    qsizetype i = 0;
    for (auto _ : bench) {
        s.inputText = kEverydaySentences[i++ % kEverydaySentences.size()];
        s.answerTagHistory.fill({}); // keep repetition from ending the run
        s.moodComponentA = s.moodComponentB = {};
        benchmark::DoNotOptimize(Conversation::runTurn(session, services));
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_WholeTurnWithShippedData);

} // namespace
