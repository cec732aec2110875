/*
 * Builds an intent classifier from example sentences. readExamples is called once per file, adding
 * intent sections to the names and examples and "slova:" sections to word-class pairs.
 * computeFeatures must run once after all files are read, since the word classes from every file
 * shape each sentence's features. train then fits a softmax linear model by stochastic gradient
 * descent on any chosen subset of examples, prunes small weights, and returns the model loaded
 * from the same bytes it serializes. NearestNeighbours classifies by dot-product similarity over
 * the same precomputed features, for comparison.
 */
#include "IntentTrainer.h"

#include "knowledge/CzechStemmer.h"
#include "turn/InputPreparation.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

namespace Intents {

bool readExamples(const QString& path, ExampleSet& set, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"Soubor '%1' nelze otevřít."_s.arg(path);
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    int current = -1;
    QString wordClass;
    int lineNumber = 0;
    // Line numbers count every line, including blanks and notes, so errors point at the real line
    // of the file.
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            // A "[slova:x]" header starts word class x. Any other header picks an intent and
            // clears the word class, so later lines are sentences again.
            wordClass = name.startsWith(u"slova:") ? name.mid(6) : QString();
            if (!wordClass.isEmpty())
                continue;
            // A section name seen before, in this file or an earlier one, reuses its index, so
            // examples from several files merge into one intent.
            current = static_cast<int>(set.names.indexOf(name));
            if (current < 0) {
                current = static_cast<int>(set.names.size());
                set.names.append(name);
            }
            continue;
        }
        if (!wordClass.isEmpty()) {
            const QString word = Conversation::foldText(line.toString());
            // Empty words and words still containing a space after folding are skipped. Each kept
            // word adds two pairs: its word key and its stem key, both mapped to the class.
            if (!word.isEmpty() && !word.contains(u' ')) {
                set.classes.push_back({Knowledge::wordKey(word), Knowledge::classKey(wordClass)});
                set.classes.push_back({Knowledge::stemKey(Knowledge::czechStem(word)), Knowledge::classKey(wordClass)});
            }
            continue;
        }
        // A sentence before any intent header fails the whole read, naming path and line.
        if (current < 0) {
            error = u"%1:%2: věta mimo oddíl [záměr]"_s.arg(path).arg(lineNumber);
            return false;
        }
        // Features stay empty until computeFeatures runs.
        set.examples.push_back({current, line.toString(), {}});
    }
    return true;
}

void computeFeatures(ExampleSet& set)
{
    std::sort(set.classes.begin(), set.classes.end());
    // Sorting whole pairs and keeping the first of each key leaves one class per key: the pair
    // with the smallest class key when a word appears in two classes.
    set.classes.erase(std::unique(set.classes.begin(), set.classes.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      set.classes.end());
    for (Example& example : set.examples)
        example.features = featuresOf(example.text, set.classes);
}

std::vector<Knowledge::Feature> featuresOf(const QString& text, const Knowledge::WordClasses& classes)
{
    std::vector<Knowledge::Feature> features;
    // The sentence is lowercased and then folded, and the raw text is passed alongside.
    const QString folded = Conversation::foldText(Conversation::lowerCased(text));
    Knowledge::sentenceFeatures(folded, text, classes, features);
    return features;
}

Knowledge::IntentModel train(const ExampleSet& set, const std::vector<const Example*>& examples,
                                 const TrainingOptions& options, QByteArray* table)
{
    const QStringList& names = set.names;
    const int classes = static_cast<int>(names.size());
    // Columns exist only for keys in the given examples, numbered by first appearance; features
    // found only in held-out examples get no weights.
    std::unordered_map<std::uint32_t, int> columnOf;
    std::vector<std::uint32_t> keys;
    for (const Example* example : examples)
        for (const auto& feature : example->features)
            if (columnOf.emplace(feature.key, static_cast<int>(keys.size())).second)
                keys.push_back(feature.key);
    // Row-major layout: one row per feature column, one entry per intent.
    std::vector<float> weights(keys.size() * classes, 0.0f);
    std::vector<float> bias(classes, 0.0f);
    std::vector<int> order(examples.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::mt19937 random(options.seed);
    std::vector<float> scores(classes);
    std::vector<int> columns;
    for (int epoch = 0; epoch < options.epochs; ++epoch) {
        std::shuffle(order.begin(), order.end(), random);
        // The rate decays with the epoch: with 0.8, epoch 0 uses 0.8 and epoch 10 uses 0.8 / 2.5 =
        // 0.32.
        const float rate = options.learningRate / (1.0f + 0.15f * epoch);
        for (int index : order) {
            const Example& example = *examples[index];
            columns.clear();
            for (const auto& feature : example.features)
                columns.push_back(columnOf.at(feature.key));
            std::copy(bias.begin(), bias.end(), scores.begin());
            for (std::size_t f = 0; f < columns.size(); ++f) {
                const float* row = &weights[std::size_t(columns[f]) * classes];
                const float x = example.features[f].weight;
                for (int c = 0; c < classes; ++c)
                    scores[c] += x * row[c];
            }
            // Subtracting the top score before exp keeps every term at most 1, so the softmax
            // cannot overflow.
            const float top = *std::max_element(scores.begin(), scores.end());
            float total = 0;
            for (float& s : scores)
                total += (s = std::exp(s - top));
            for (int c = 0; c < classes; ++c)
                scores[c] = scores[c] / total - (c == example.intent ? 1.0f : 0.0f);
            for (std::size_t f = 0; f < columns.size(); ++f) {
                float* row = &weights[std::size_t(columns[f]) * classes];
                const float x = example.features[f].weight;
                for (int c = 0; c < classes; ++c)
                    row[c] -= rate * (scores[c] * x + options.l2 * row[c]);
            }
            for (int c = 0; c < classes; ++c)
                bias[c] -= rate * 0.1f * scores[c];
        }
    }
    float largest = 0;
    for (float w : weights)
        largest = std::max(largest, std::abs(w));
    // With a largest weight of 2.0 and prune 0.01 the floor is 0.02. If every weight is zero the
    // floor is 0 and all weights are kept.
    const float floor = largest * options.prune;
    std::vector<Knowledge::IntentModel::Column> kept;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        Knowledge::IntentModel::Column column{keys[k], {}};
        for (int c = 0; c < classes; ++c) {
            const float w = weights[k * classes + c];
            if (std::abs(w) >= floor)
                column.weights.push_back({static_cast<std::uint16_t>(c), w});
        }
        if (!column.weights.empty())
            kept.push_back(std::move(column));
    }
    // Stored in key order, so the same examples always give the same bytes.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    QByteArray bytes = Knowledge::IntentModel::serialize(names, bias, kept, set.classes);
    Knowledge::IntentModel model;
    // The returned model is read back from the serialized bytes, so it holds the same content the
    // table does.
    model.load(bytes);
    if (table)
        *table = std::move(bytes);
    return model;
}

NearestNeighbours::NearestNeighbours(const std::vector<const Example*>& examples, int classes, int k)
    : m_examples(examples), m_classes(classes), m_k(k)
{
}

int NearestNeighbours::classify(const std::vector<Knowledge::Feature>& features) const
{
    std::vector<std::pair<float, int>> best;
    for (const Example* example : m_examples) {
        float dot = 0;
        auto a = features.begin();
        auto b = example->features.begin();
        // A merge walk: keys match only when both feature lists are sorted by ascending key.
        while (a != features.end() && b != example->features.end()) {
            if (a->key < b->key)
                ++a;
            else if (b->key < a->key)
                ++b;
            else
                dot += (a++)->weight * (b++)->weight;
        }
        best.push_back({dot, example->intent});
    }
    // k is capped by the number of examples; with k = 5 and 3 examples all 3 vote.
    const int k = std::min<int>(m_k, static_cast<int>(best.size()));
    std::partial_sort(best.begin(), best.begin() + k, best.end(), [](auto& x, auto& y) { return x.first > y.first; });
    std::vector<float> votes(m_classes, 0.0f);
    // Votes are summed similarities rather than counts, so a zero-overlap neighbour adds nothing.
    for (int i = 0; i < k; ++i)
        votes[best[i].second] += best[i].first;
    // Ties, including all-zero votes, go to the lowest intent index.
    return static_cast<int>(std::max_element(votes.begin(), votes.end()) - votes.begin());
}

} // namespace Intents
