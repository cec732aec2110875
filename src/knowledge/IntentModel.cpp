/*
 * Stores and evaluates a linear intent classifier as one flat byte table. serialize lays out a
 * header, the newline-joined intent names, one float bias per intent, an open-addressing slot
 * table of (feature key, posting start) pairs, runs of packed (intent, 16-bit weight) postings,
 * and then the sorted word-class pairs. load checks that layout, validates every run once and
 * keeps pointers into the bytes it owns. classify and likelihoods then score a sentence by looking
 * up each feature in the slot table and adding its weight, times the feature's weight, to the
 * intents in its run. Scores become probabilities through a softmax shifted by the top score.
 */
#include "IntentModel.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Knowledge {

namespace {

constexpr char kMagic[4] = {'D', 'R', 'I', 'M'};
constexpr std::uint32_t kVersion = 1;
// The name blob length follows as a seventh word, so load needs at least (6 + 1) × 4 = 28 bytes
// before it reads the header.
constexpr int kHeaderWords = 6; // magic, version, classes, slotCount, postings, scale

// A key of 0 marks an empty slot, so a feature that hashes to 0 is stored as 1.
std::uint32_t storedKey(std::uint32_t key)
{
    return key == 0 ? 1 : key;
}

// Spreads keys over the slot table by multiplying; only the low bits, masked by slotCount − 1,
// pick the slot. serialize and slotOf must use the same function, or stored keys would not be
// found.
std::uint32_t slotHash(std::uint32_t key)
{
    return key * 2654435761u;
}

// Writes the four bytes of value in the machine's own byte order; load reads them back as 32-bit
// words in that same order.
void append(QByteArray& out, std::uint32_t value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

QByteArray IntentModel::serialize(const QStringList& names, const std::vector<float>& bias,
                                  const std::vector<Column>& columns, const WordClasses& classes)
{
    // The slot count is a power of two at least twice the number of columns, so at most half the
    // slots are used and probing always meets a free slot. For example, 10 columns give 16 slots
    // and 20 columns give 64.
    std::uint32_t slotCount = 16;
    while (slotCount < columns.size() * 2)
        slotCount *= 2;
    float largest = 0;
    for (const Column& column : columns)
        for (const auto& [intent, weight] : column.weights)
            largest = std::max(largest, std::abs(weight));
    // One scale for all weights maps the largest magnitude to 32767. With a largest weight of 2.0
    // the scale is about 6.1e-5, and a weight of -1.0 rounds to -16384. With no nonzero weight the
    // scale stays 1.
    const float scale = largest > 0 ? largest / 32767.0f : 1.0f;

    std::vector<std::uint32_t> slotTable(slotCount * 2, 0);
    std::vector<std::uint32_t> postings;
    for (const Column& column : columns) {
        const std::uint32_t key = storedKey(column.key);
        // Linear probing from the hashed slot. Key 0 marks a free slot, which is why storedKey
        // never produces it.
        std::uint32_t at = slotHash(key) & (slotCount - 1);
        while (slotTable[at * 2] != 0)
            at = (at + 1) & (slotCount - 1);
        slotTable[at * 2] = key;
        slotTable[at * 2 + 1] = static_cast<std::uint32_t>(postings.size());
        // A run starts with its length, followed by one word per weight: the intent in the high 16
        // bits and the quantised weight's two's-complement bits in the low 16.
        postings.push_back(static_cast<std::uint32_t>(column.weights.size()));
        for (const auto& [intent, weight] : column.weights) {
            const auto quantized = static_cast<std::int16_t>(std::lround(weight / scale));
            postings.push_back(static_cast<std::uint32_t>(intent) << 16 | static_cast<std::uint16_t>(quantized));
        }
    }

    QByteArray out;
    out.append(kMagic, 4);
    append(out, kVersion);
    append(out, static_cast<std::uint32_t>(names.size()));
    append(out, slotCount);
    append(out, static_cast<std::uint32_t>(postings.size()));
    // The float scale and the biases are stored as their raw bit patterns.
    std::uint32_t scaleBits;
    std::memcpy(&scaleBits, &scale, sizeof scale);
    append(out, scaleBits);
    const QByteArray nameBlob = names.join(u'\n').toUtf8();
    append(out, static_cast<std::uint32_t>(nameBlob.size()));
    out.append(nameBlob);
    // Pads the names to a four-byte boundary so the bias and the tables that follow can be read as
    // 32-bit words.
    while (out.size() % 4 != 0)
        out.append('\0');
    for (float b : bias) {
        std::uint32_t bits;
        std::memcpy(&bits, &b, sizeof b);
        append(out, bits);
    }
    for (std::uint32_t word : slotTable)
        append(out, word);
    for (std::uint32_t word : postings)
        append(out, word);
    append(out, static_cast<std::uint32_t>(classes.size()));
    for (const auto& [word, wordClass] : classes) {
        append(out, word);
        append(out, wordClass);
    }
    return out;
}

bool IntentModel::load(QByteArray bytes)
{
    *this = IntentModel();
    // The magic and all seven header words must be present before any word is read.
    if (bytes.size() < (kHeaderWords + 1) * 4 || std::memcmp(bytes.constData(), kMagic, 4) != 0)
        return false;
    // Copied into aligned storage once; every lookup then reads it in place.
    bytes.detach();
    const auto* words = reinterpret_cast<const std::uint32_t*>(bytes.constData());
    const std::uint32_t version = words[1];
    const std::uint32_t classes = words[2];
    const std::uint32_t slotCount = words[3];
    const std::uint32_t postings = words[4];
    // Intents must fit the 16-bit intent field of a posting, and the slot count must be a nonzero
    // power of two for masking to work.
    if (version != kVersion || classes == 0 || classes > 65535 || slotCount == 0 || (slotCount & (slotCount - 1)) != 0)
        return false;
    const std::uint32_t nameBytes = words[6];
    const qsizetype nameWords = (nameBytes + 3) / 4;
    // This is the size up to and including the class-pair count: header, name length, padded
    // names, one bias per intent, two words per slot, the postings and the count word. With 3
    // names in 20 bytes, 16 slots and 40 postings it is (7 + 5 + 3 + 32 + 40 + 1) × 4 = 352 bytes.
    const qsizetype needed = (kHeaderWords + 1 + nameWords + classes + qsizetype(slotCount) * 2 + postings + 1) * 4;
    // The name length may not exceed the buffer, and every table must fit before the class-pair
    // count is read from the last word of that span.
    if (nameBytes > static_cast<std::uint32_t>(bytes.size()) || needed > bytes.size())
        return false;
    const std::uint32_t classPairs = words[needed / 4 - 1];
    // The bytes must end exactly after the class pairs, at eight bytes per pair.
    if (bytes.size() != needed + qsizetype(classPairs) * 8)
        return false;
    QStringList names = QString::fromUtf8(bytes.constData() + (kHeaderWords + 1) * 4, nameBytes).split(u'\n');
    // The blob must split into exactly one name per intent, so no name can contain a newline.
    if (names.size() != static_cast<qsizetype>(classes))
        return false;
    const std::uint32_t* bias = words + kHeaderWords + 1 + nameWords;
    const std::uint32_t* slotTable = bias + classes;
    const std::uint32_t* postingTable = slotTable + qsizetype(slotCount) * 2;
    // Every run must lie inside the table and name a known intent, so lookups need no checks.
    for (std::uint32_t i = 0; i < slotCount; ++i) {
        if (slotTable[i * 2] == 0)
            continue;
        const std::uint32_t start = slotTable[i * 2 + 1];
        // A run's length word and all of its entries must lie before the end of the postings. For
        // example, a run starting at word 38 of 40 may hold at most 40 − 38 − 1 = 1 entry.
        if (start >= postings || postingTable[start] > postings - start - 1)
            return false;
        for (std::uint32_t j = 1; j <= postingTable[start]; ++j)
            if ((postingTable[start + j] >> 16) >= classes)
                return false;
    }
    float scale;
    std::memcpy(&scale, &words[5], sizeof scale);
    if (!std::isfinite(scale))
        return false;
    WordClasses wordClasses(classPairs);
    for (std::uint32_t i = 0; i < classPairs; ++i)
        wordClasses[i] = {words[needed / 4 + i * 2], words[needed / 4 + i * 2 + 1]};
    // The pairs must come in the sorted order WordClasses requires; otherwise the whole table is
    // rejected.
    if (!std::is_sorted(wordClasses.begin(), wordClasses.end()))
        return false;
    m_classes = std::move(wordClasses);
    // The pointers set below point into the detached buffer, and moving the array into m_bytes
    // keeps that same buffer, so they stay valid while the model lives.
    m_bytes = std::move(bytes);
    m_names = std::move(names);
    m_bias = reinterpret_cast<const float*>(bias);
    m_slots = slotTable;
    m_slotMask = slotCount - 1;
    m_postings = postingTable;
    m_scale = scale;
    return true;
}

int IntentModel::indexOf(QStringView name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name)
            return i;
    return -1;
}

// Probes from the key's hash slot until it finds the key or a free slot. It returns the (key,
// start) pair, or null when the model has no such feature.
const std::uint32_t* IntentModel::slotOf(std::uint32_t key) const
{
    key = storedKey(key);
    for (std::uint32_t at = slotHash(key) & m_slotMask;; at = (at + 1) & m_slotMask) {
        const std::uint32_t* slot = m_slots + at * 2;
        if (slot[0] == key)
            return slot;
        if (slot[0] == 0)
            return nullptr;
    }
}

IntentGuess IntentModel::classify(QStringView folded, QStringView typed) const
{
    // Each thread reuses this vector across calls, so repeated classification does not create a
    // new one.
    thread_local std::vector<Feature> features;
    sentenceFeatures(folded, typed, m_classes, features);
    return classify(features);
}

std::vector<float> IntentModel::likelihoods(QStringView folded, QStringView typed) const
{
    std::vector<Feature> features;
    sentenceFeatures(folded, typed, m_classes, features);
    // Unlike classify, this scores every intent with no upper limit and returns the whole
    // distribution in name order.
    std::vector<float> scores(m_bias, m_bias + count());
    for (const Feature& feature : features) {
        const std::uint32_t* slot = slotOf(feature.key);
        if (slot == nullptr)
            continue;
        const std::uint32_t* run = m_postings + slot[1];
        for (std::uint32_t j = 1; j <= run[0]; ++j)
            scores[run[j] >> 16] += feature.weight * m_scale * static_cast<std::int16_t>(run[j] & 0xffff);
    }
    // Subtracting the top score before exp keeps it from overflowing, and the largest term becomes
    // exactly 1.
    const float top = scores.empty() ? 0.0f : *std::max_element(scores.begin(), scores.end());
    float total = 0;
    for (float& score : scores)
        total += (score = std::exp(score - top));
    for (float& score : scores)
        score /= total;
    return scores;
}

IntentGuess IntentModel::classify(const std::vector<Feature>& features) const
{
    IntentGuess guess;
    if (isEmpty())
        return guess;
    // Scores live on the stack, so only the first 512 intents take part; postings for later
    // intents are passed over.
    constexpr int kMaxIntents = 512;
    float scores[kMaxIntents];
    const int classes = std::min(count(), kMaxIntents);
    std::copy(m_bias, m_bias + classes, scores);
    for (const Feature& feature : features) {
        const std::uint32_t* slot = slotOf(feature.key);
        if (slot == nullptr)
            continue;
        const std::uint32_t* run = m_postings + slot[1];
        const float factor = feature.weight * m_scale;
        for (std::uint32_t j = 1; j <= run[0]; ++j) {
            const std::uint32_t entry = run[j];
            const int intent = static_cast<int>(entry >> 16);
            if (intent < classes)
                scores[intent] += factor * static_cast<std::int16_t>(entry & 0xffff);
        }
    }
    // Tracks the best and second-best index in one pass. With a single intent both are 0, so
    // runnerUp equals intent.
    int best = 0, second = classes > 1 ? 1 : 0;
    if (classes > 1 && scores[second] > scores[best])
        std::swap(best, second);
    for (int i = 2; i < classes; ++i) {
        if (scores[i] > scores[best]) {
            second = best;
            best = i;
        } else if (scores[i] > scores[second]) {
            second = i;
        }
    }
    float total = 0;
    for (int i = 0; i < classes; ++i)
        total += std::exp(scores[i] - scores[best]);
    guess.intent = best;
    // Because the best term is exp(0) = 1, 1 / total is its softmax probability. For example,
    // scores 2, 1 and 0 give a total of 1 + 0.368 + 0.135 = 1.503, a confidence of 0.665 and a
    // runner-up confidence of 0.245.
    guess.confidence = 1.0f / total;
    guess.runnerUp = second;
    guess.runnerUpConfidence = std::exp(scores[second] - scores[best]) / total;
    return guess;
}

} // namespace Knowledge
