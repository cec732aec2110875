#pragma once

#include "IntentFeatures.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Knowledge {

struct IntentGuess
{
    int intent = -1; // index into the model's names; -1 when the model has none
    float confidence = 0;
    int runnerUp = -1;
    float runnerUpConfidence = 0;
};

/// A linear model over sentence features (multinomial logistic regression), trained from the
/// example sentences of "zamery.txt" at build time and shipped as one compact table: for every
/// feature kept, the intents it speaks for and how strongly.
class IntentModel
{
public:
    /// One feature's weights: (intent, weight) pairs.
    struct Column
    {
        std::uint32_t key = 0;
        std::vector<std::pair<std::uint16_t, float>> weights;
    };

    /// The table as the trainer writes it.
    static QByteArray serialize(const QStringList& names, const std::vector<float>& bias,
                                const std::vector<Column>& columns, const WordClasses& classes);

    /// Reads a table written by `serialize`; false (and the model stays empty) when it is not one.
    bool load(QByteArray bytes);

    bool isEmpty() const { return m_names.isEmpty(); }
    int count() const { return static_cast<int>(m_names.size()); }
    const QString& name(int intent) const { return m_names[intent]; }
    const WordClasses& wordClasses() const { return m_classes; }
    int indexOf(QStringView name) const;

    IntentGuess classify(QStringView folded, QStringView typed) const;
    IntentGuess classify(const std::vector<Feature>& features) const;
    /// How likely every intent is, in the order of the names.
    std::vector<float> likelihoods(QStringView folded, QStringView typed) const;

private:
    const std::uint32_t* slotOf(std::uint32_t key) const;

    QByteArray m_bytes; // the table; the pointers below point into it
    WordClasses m_classes;
    QStringList m_names;
    const float* m_bias = nullptr;
    const std::uint32_t* m_slots = nullptr; // (key, start) pairs, open addressing
    std::uint32_t m_slotMask = 0;
    const std::uint32_t* m_postings = nullptr;
    float m_scale = 1;
};

} // namespace Knowledge
