#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

namespace Knowledge {

/// One feature of a sentence: its 32-bit hash and its weight.
struct Feature
{
    std::uint32_t key = 0;
    float weight = 0;
};

/// Word classes ("rodina", "zvire", "jidlo" …) by the key of a word or of its stem: sorted
/// (word key, class feature key) pairs. A word of a class also gives the class as a feature, so
/// an example about "pes" teaches "kocour" too.
using WordClasses = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

std::uint32_t wordKey(QStringView folded);
std::uint32_t stemKey(QStringView stem);
std::uint32_t classKey(QStringView name);

/// The features the intent model reads, L2-normalised: folded words, their stems, word pairs,
/// the first word, character 3- to 5-grams of every word with its boundaries (for typos and
/// word forms), numbers as one token, and smileys and the question mark of the text as typed.
/// `folded` is the sentence as input preparation folds it; `typed` the text as typed.
void sentenceFeatures(QStringView folded, QStringView typed, const WordClasses& classes, std::vector<Feature>& out);

} // namespace Knowledge
