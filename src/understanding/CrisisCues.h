#pragma once

#include "Phrases.h"
#include "core/Turn.h"

#include <QList>
#include <QHash>
#include <QString>
#include <QStringList>

namespace Understanding {

/// A weighted list of the ways people hint at suicide or self-harm, read from the lines of the
/// phrase book's "krize-vahy" section: a weight, then the words of the cue. In a cue, "a|b"
/// stands for either word, "*" ends a beginning of a word, "~" before a word matches its other
/// forms through the stemmer, ".." lets up to three words pass, "$" is the end of the sentence.
/// A negative weight keeps a harmless sense out ("umírám smíchy").
class CrisisCues
{
public:
    static CrisisCues fromLines(const QStringList& lines);

    /// The sum of the weights of the cues found in the folded words, each cue counted once.
    float score(const QStringList& words) const;
    /// The cues found, for a test that explains a miss or a false alarm.
    QStringList cuesFoundIn(const QStringList& words) const;

    bool isEmpty() const { return m_cues.isEmpty(); }

private:
    struct Alternative
    {
        QString text;
        enum class Kind { Exact, Prefix, Stem } kind = Kind::Exact;
    };
    struct Part
    {
        QList<Alternative> alternatives; // empty: the end of the sentence
        bool gapBefore = false;
    };
    struct Cue
    {
        float weight = 0;
        QList<Part> parts;
        QString line;
    };

    QList<int> candidates(const QStringList& words, const QStringList& stems) const;
    bool matches(const Cue& cue, const QStringList& words, const QStringList& stems) const;
    bool matchesFrom(const Cue& cue, int part, int slot, const QStringList& words, const QStringList& stems) const;

    QList<Cue> m_cues;
    // The cues by their first word: exact, by stem, and by a beginning (keyed by its first two letters).
    QHash<QString, QList<int>> m_firstExact;
    QHash<QString, QList<int>> m_firstStem;
    QHash<QString, QList<std::pair<QString, int>>> m_firstPrefix;
};

/// A score at or above this is a crisis.
inline constexpr float kCrisisThreshold = 1.0f;

/// How strongly the folded words hint at suicide or self-harm: the weighted cues of the phrase
/// book, and the direct words of self-harm (the phrase book's and the program's own) at 3 each.
/// A score of at least `kCrisisThreshold` is a crisis.
float crisisScore(const Core::Turn& turn, const QStringList& foldedWords);

/// A score this low means the words are used in a harmless sense ("umírám smíchy", a game): it
/// outweighs a reader that is only half sure of a crisis.
inline constexpr float kHarmlessSense = -1.0f;

/// The decision on a score, alone or combined with another reader's.
inline bool isCrisis(float score)
{
    return score >= kCrisisThreshold;
}

} // namespace Understanding
