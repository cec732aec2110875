// drmlik-intents: trains the intent model from example sentences, cross-validates it, and
// classifies sentences with it.
#include "IntentTrainer.h"

#include "core/SafeFiles.h"
#include "turn/InputPreparation.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kUsageError = 64;

// Training settings, changeable from the environment when tuning.
Intents::TrainingOptions trainingOptions()
{
    // Unparsable values become 0 (Qt's int and float parsing fail to 0), so DRMLIK_EPOCHS=abc
    // trains no epochs at all.
    Intents::TrainingOptions options;
    if (qEnvironmentVariableIsSet("DRMLIK_EPOCHS"))
        options.epochs = qEnvironmentVariableIntValue("DRMLIK_EPOCHS");
    if (qEnvironmentVariableIsSet("DRMLIK_RATE"))
        options.learningRate = qEnvironmentVariable("DRMLIK_RATE").toFloat();
    if (qEnvironmentVariableIsSet("DRMLIK_L2"))
        options.l2 = qEnvironmentVariable("DRMLIK_L2").toFloat();
    if (qEnvironmentVariableIsSet("DRMLIK_PRUNE"))
        options.prune = qEnvironmentVariable("DRMLIK_PRUNE").toFloat();
    return options;
}

void print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
}

void fail(const QString& text)
{
    std::fputs((text + u'\n').toUtf8().constData(), stderr);
}

int usage()
{
    fail(u"Použití: drmlik-intents train MODEL PŘÍKLADY…\n"
         "        drmlik-intents cv PŘÍKLADY… [--knn]     přesnost křížovou validací (5 částí)\n"
         "        drmlik-intents classify MODEL VĚTA…     nejpravděpodobnější záměry věty\n"
         "        drmlik-intents test MODEL TABULKA [PRÁH] přesnost na tabulce záměr<TAB>věta"_s);
    return kUsageError;
}

bool loadModel(const QString& path, Knowledge::IntentModel& model)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !model.load(file.readAll())) {
        fail(u"Model '%1' nelze načíst."_s.arg(path));
        return false;
    }
    return true;
}

struct Tally
{
    // For each expected intent: the count classified right, then the count seen.
    std::map<QString, std::pair<int, int>> perIntent; // right, all
    std::map<std::pair<QString, QString>, int> confused;
    int right = 0;
    int all = 0;

    void add(const QString& expected, const QString& got)
    {
        ++all;
        // The intent's entry is created at zero on first use; the references update it in place.
        auto& [ok, total] = perIntent[expected];
        ++total;
        if (expected == got) {
            ++right;
            ++ok;
        } else {
            ++confused[{expected, got}];
        }
    }

    void report(bool perIntentLines) const
    {
        // max(all, 1) avoids dividing by zero, so an empty tally prints 0.0 % (0 z 0).
        print(u"přesnost: %1 % (%2 z %3)\n"_s.arg(100.0 * right / std::max(all, 1), 0, 'f', 1).arg(right).arg(all));
        if (perIntentLines)
            for (const auto& [name, counts] : perIntent)
                print(u"  %1 %2 % (%3/%4)\n"_s.arg(name, -24)
                          .arg(100.0 * counts.first / counts.second, 5, 'f', 1)
                          .arg(counts.first)
                          .arg(counts.second));
        std::vector<std::pair<int, std::pair<QString, QString>>> pairs;
        for (const auto& [pair, n] : confused)
            pairs.push_back({n, pair});
        // Most frequent confusions come first, and only the top 20 are printed; the order among
        // equal counts is not fixed.
        std::sort(pairs.begin(), pairs.end(), [](auto& a, auto& b) { return a.first > b.first; });
        print(u"nejčastější záměny:\n"_s);
        for (std::size_t i = 0; i < std::min<std::size_t>(pairs.size(), 20); ++i)
            print(u"  %1× %2 → %3\n"_s.arg(pairs[i].first).arg(pairs[i].second.first, pairs[i].second.second));
    }
};

// Stops at the first file that fails. Features are computed only after every file, so word classes
// from a later file also apply to earlier sentences.
bool readAll(const QStringList& paths, Intents::ExampleSet& set)
{
    QString error;
    for (const QString& path : paths) {
        if (!Intents::readExamples(path, set, error)) {
            fail(error);
            return false;
        }
    }
    Intents::computeFeatures(set);
    return true;
}

int trainCommand(const QStringList& in, const QString& out)
{
    Intents::ExampleSet set;
    if (!readAll(in, set))
        return 1;
    std::vector<const Intents::Example*> all;
    for (const auto& example : set.examples)
        all.push_back(&example);
    QByteArray table;
    // Only the serialized table is kept; the returned model is not used.
    Intents::train(set, all, trainingOptions(), &table);
    if (const QString reason = Core::saveWholeFile(out, table, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                                   QFile::ReadOther);
        !reason.isEmpty()) {
        fail(u"Model '%1' nelze uložit: %2."_s.arg(out, reason));
        return 1;
    }
    return 0;
}

int crossValidate(const QStringList& in, bool knn)
{
    Intents::ExampleSet set;
    if (!readAll(in, set))
        return 1;
    constexpr int kFolds = 5;
    std::vector<int> foldOf(set.examples.size());
    // A fixed seed gives the same folds every run. Dealing i % 5 and then shuffling keeps fold
    // sizes within one of each other; 12 examples give 3, 3, 2, 2, 2.
    std::mt19937 random(7);
    for (std::size_t i = 0; i < foldOf.size(); ++i)
        foldOf[i] = static_cast<int>(i % kFolds);
    std::shuffle(foldOf.begin(), foldOf.end(), random);
    Tally tally;
    for (int fold = 0; fold < kFolds; ++fold) {
        std::vector<const Intents::Example*> training, held;
        for (std::size_t i = 0; i < set.examples.size(); ++i)
            (foldOf[i] == fold ? held : training).push_back(&set.examples[i]);
        if (knn) {
            // The comparison classifier uses the default of 5 neighbours.
            const Intents::NearestNeighbours model(training, static_cast<int>(set.names.size()));
            for (const auto* example : held)
                tally.add(set.names[example->intent], set.names[model.classify(example->features)]);
        } else {
            // Each fold's model is trained only on the other four folds.
            const auto model = Intents::train(set, training, trainingOptions());
            for (const auto* example : held) {
                const QString got = set.names[model.classify(example->features).intent];
                if (got != set.names[example->intent] && qEnvironmentVariableIsSet("DRMLIK_SHOW_ERRORS"))
                    print(u"✗ %1 → %2: %3\n"_s.arg(set.names[example->intent], got, example->text));
                tally.add(set.names[example->intent], got);
            }
        }
    }
    tally.report(true);
    return 0;
}

int classifyCommand(const QString& modelPath, const QString& sentence)
{
    Knowledge::IntentModel model;
    if (!loadModel(modelPath, model))
        return 1;
    // The sentence is lowercased and folded the same way as in featuresOf, and the raw text is
    // passed too.
    const auto guess = model.classify(Conversation::foldText(Conversation::lowerCased(sentence)), sentence);
    print(u"%1 %2\n%3 %4\n"_s.arg(model.name(guess.intent))
              .arg(guess.confidence, 0, 'f', 3)
              .arg(model.name(guess.runnerUp))
              .arg(guess.runnerUpConfidence, 0, 'f', 3));
    return 0;
}

int testCommand(const QString& modelPath, const QString& tablePath, double threshold)
{
    Knowledge::IntentModel model;
    if (!loadModel(modelPath, model))
        return 1;
    QFile file(tablePath);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(u"Tabulku '%1' nelze otevřít."_s.arg(tablePath));
        return 1;
    }
    Tally tally;
    int undecided = 0;
    const QString fallback = u"mimo"_s;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        // Lines with no tab, or with the tab first (an empty intent), are skipped without being
        // counted.
        if (tab <= 0)
            continue;
        const QString expected = line.left(tab).trimmed();
        const QString sentence = line.mid(tab + 1).trimmed();
        const auto guess = model.classify(Conversation::foldText(Conversation::lowerCased(sentence)), sentence);
        QString got = model.name(guess.intent);
        // Below the threshold the answer counts as "mimo". It is right only where the table
        // expects that name; with the default threshold 0 nothing falls below.
        if (guess.confidence < threshold) {
            ++undecided;
            got = fallback;
        }
        if (got != expected && qEnvironmentVariableIsSet("DRMLIK_SHOW_ERRORS"))
            print(u"✗ %1 → %2 (%3): %4\n"_s.arg(expected, got).arg(guess.confidence, 0, 'f', 2).arg(sentence));
        tally.add(expected, got);
    }
    tally.report(false);
    print(u"pod prahem %1: %2\n"_s.arg(threshold).arg(undecided));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // For train, the model path comes first and every later argument is an example file.
    if (args.size() >= 3 && args[0] == u"train")
        return trainCommand(args.mid(2), args[1]);
    if (args.size() >= 2 && args[0] == u"cv") {
        QStringList files = args.mid(1);
        // "--knn" may stand anywhere among the files; every copy is removed before the files are
        // read.
        const bool knn = files.removeAll(u"--knn"_s) > 0;
        return crossValidate(files, knn);
    }
    if (args.size() >= 3 && args[0] == u"classify")
        return classifyCommand(args[1], args.mid(2).join(u' '));
    if ((args.size() == 3 || args.size() == 4) && args[0] == u"test")
        return testCommand(args[1], args[2], args.size() == 4 ? args[3].toDouble() : 0.0);
    return usage();
}
