#pragma once

#include "knowledge/IntentModel.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Intents {

struct Example
{
    int intent = 0;
    QString text;
    std::vector<Knowledge::Feature> features;
};

struct ExampleSet
{
    QStringList names;
    std::vector<Example> examples;
    Knowledge::WordClasses classes; // from the "[slova:<class>]" sections
};

/// Reads "[intent]" sections with one example sentence per line and "[slova:<class>]" sections
/// with one folded word per line ("#" starts a note); false with `error` set (naming the line)
/// when a file cannot be read or a line has no section. Several files add up.
bool readExamples(const QString& path, ExampleSet& set, QString& error);

/// Computes the features of every example, once all files are read.
void computeFeatures(ExampleSet& set);

/// The features of a sentence as a turn computes them.
std::vector<Knowledge::Feature> featuresOf(const QString& text, const Knowledge::WordClasses& classes);

struct TrainingOptions
{
    int epochs = 30;
    float learningRate = 0.8f;
    float l2 = 1e-6f;
    float prune = 0.01f; // weights below this share of the largest are dropped
    unsigned seed = 1;
};

/// Multinomial logistic regression by stochastic gradient descent over the given examples.
Knowledge::IntentModel train(const ExampleSet& set, const std::vector<const Example*>& examples,
                                 const TrainingOptions& options, QByteArray* table = nullptr);

/// Nearest neighbours over TF-IDF vectors, for comparing with the linear model.
class NearestNeighbours
{
public:
    NearestNeighbours(const std::vector<const Example*>& examples, int classes, int k = 5);
    int classify(const std::vector<Knowledge::Feature>& features) const;

private:
    std::vector<const Example*> m_examples;
    int m_classes;
    int m_k;
};

} // namespace Intents
