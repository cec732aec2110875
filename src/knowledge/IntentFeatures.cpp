/*
 * Turns one sentence into a sparse vector of hashed, weighted features for intent matching: whole
 * words, stems, word classes, character n-grams, word pairs, and smiley, emoji and question-mark
 * tokens. Each feature kind is hashed with its own leading code unit, so the same text under two
 * kinds gives two keys. sentenceFeatures clears the output, fills it, merges duplicate keys by
 * summing their weights, and scales the result to unit length. wordKey and stemKey give the keys
 * that classOf looks up in the sorted word classes.
 */
#include "IntentFeatures.h"

#include "CzechStemmer.h"

#include <algorithm>
#include <cmath>

namespace Knowledge {

namespace {

constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

// Feeds one UTF-16 code unit into FNV-1a as two bytes, low then high, so characters above 0xff
// keep their high byte.
std::uint32_t mix(std::uint32_t hash, char16_t c)
{
    hash ^= static_cast<std::uint32_t>(c & 0xff);
    hash *= kFnvPrime;
    hash ^= static_cast<std::uint32_t>(c >> 8);
    return hash * kFnvPrime;
}

// The kind is mixed in first as a prefix. A seed other than the offset chains two texts, which is
// how the pair features hash previous then word.
std::uint32_t hashOf(char16_t kind, QStringView text, std::uint32_t hash = kFnvOffset)
{
    hash = mix(hash, kind);
    for (QChar c : text)
        hash = mix(hash, c.unicode());
    return hash;
}

bool isNumber(QStringView word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Filler words say nothing of what is asked; they stay as words but get no pairs.
bool isFiller(QStringView word)
{
    static constexpr QStringView kFillers[] = {u"teda", u"hele", u"no", u"prosim", u"tak", u"pls", u"prosimte",
                                               u"vole", u"jako", u"ehm", u"hmm", u"ty", u"vlastne"};
    return std::find(std::begin(kFillers), std::end(kFillers), word) != std::end(kFillers);
}

constexpr float kWordWeight = 1.0f;
constexpr float kStemWeight = 0.8f;
constexpr float kPairWeight = 0.7f;
constexpr float kGramWeight = 0.5f;
// Words past the 24th are dropped, which bounds the fixed array in sentenceFeatures.
constexpr int kMaxWords = 24;

void addGrams(QStringView word, std::vector<Feature>& out)
{
    // "^word$" without building it: the boundaries are hashed as code points of their own.
    const qsizetype length = word.size() + 2;
    // For "ano", length is 5 and positions 0 to 4 read ^, a, n, o, $.
    auto at = [&](qsizetype i) -> char16_t { return i == 0 ? u'^' : i == length - 1 ? u'$' : word[i - 1].unicode(); };
    // Each start emits every gram of 3 to 5 code units that fits. For "ano", start 0 gives ^an,
    // ^ano and ^ano$, start 1 gives ano and ano$, and start 2 gives no$. A one-letter word gives
    // only ^a$.
    for (qsizetype start = 0; start + 3 <= length; ++start) {
        std::uint32_t hash = mix(kFnvOffset, u'c');
        for (qsizetype n = 0; n < 5 && start + n < length; ++n) {
            hash = mix(hash, at(start + n));
            if (n >= 2)
                out.push_back({hash, kGramWeight});
        }
    }
}

void addSmileys(QStringView typed, std::vector<Feature>& out)
{
    struct Smiley
    {
        QStringView text;
        QStringView feature;
    };
    static constexpr Smiley kSmileys[] = {
        {u":-)", u"smile"}, {u":)", u"smile"}, {u":-D", u"smile"}, {u":D", u"smile"}, {u";)", u"smile"},
        {u";-)", u"smile"}, {u"=)", u"smile"}, {u":P", u"smile"},  {u":-P", u"smile"}, {u"xD", u"smile"},
        {u"XD", u"smile"},  {u":-(", u"sad"},  {u":(", u"sad"},    {u":'(", u"sad"},   {u":/", u"sad"},
        {u"<3", u"heart"},  {u"!!", u"shout"}, {u"??", u"puzzled"}};
    // Each listed smiley found anywhere in the text adds its feature once, so ":))" still counts
    // as a smile through ":)".
    for (const Smiley& smiley : kSmileys)
        if (typed.contains(smiley.text))
            out.push_back({hashOf(u'e', smiley.feature), kWordWeight});
    // Any other token without a letter or digit (":c", "=((", "^^") and every emoji stand for
    // themselves.
    for (QStringView token : typed.tokenize(u' ', Qt::SkipEmptyParts)) {
        bool plain = true;
        // A surrogate pair is hashed whole as one emoji. Single symbols from U+2000 up are hashed
        // one by one.
        for (qsizetype i = 0; i < token.size(); ++i) {
            const QChar c = token[i];
            if (c.isLetterOrNumber()) {
                plain = false;
            } else if (c.isHighSurrogate() && i + 1 < token.size()) {
                out.push_back({hashOf(u'j', token.mid(i, 2)), kWordWeight});
                ++i;
            } else if (c.unicode() >= 0x2000 && c.category() == QChar::Symbol_Other) {
                out.push_back({hashOf(u'j', token.mid(i, 1)), kWordWeight});
            }
        }
        // A token with no letter or digit, up to eight code units long, also counts as a feature
        // of its own.
        if (plain && token.size() <= 8)
            out.push_back({hashOf(u't', token), kWordWeight});
    }
    // The trimmed check catches a question mark that is followed by trailing spaces.
    if (typed.endsWith(u'?') || typed.trimmed().endsWith(u'?'))
        out.push_back({hashOf(u'q', u"?"), kWordWeight});
}

std::uint32_t classOf(const WordClasses& classes, std::uint32_t key)
{
    // Binary search, so classes must be sorted by key. A result of 0 means the key has no class.
    const auto it = std::lower_bound(classes.begin(), classes.end(), std::pair<std::uint32_t, std::uint32_t>{key, 0});
    return it != classes.end() && it->first == key ? it->second : 0;
}

constexpr float kClassWeight = 1.0f;

} // namespace

std::uint32_t wordKey(QStringView folded)
{
    return hashOf(u'w', folded);
}

std::uint32_t stemKey(QStringView stem)
{
    return hashOf(u's', stem);
}

std::uint32_t classKey(QStringView name)
{
    return hashOf(u'k', name);
}

void sentenceFeatures(QStringView folded, QStringView typed, const WordClasses& classes, std::vector<Feature>& out)
{
    out.clear();
    QStringView words[kMaxWords];
    int count = 0;
    for (QStringView word : folded.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (count == kMaxWords)
            break;
        words[count++] = word;
    }
    // "^" marks the start of the sentence, so a first word pairs differently than the same word
    // after another.
    QStringView previous = u"^";
    for (int i = 0; i < count; ++i) {
        const QStringView word = words[i];
        // Every number maps to the one word "#", so different numbers share their word and pair
        // features.
        if (isNumber(word)) {
            out.push_back({hashOf(u'w', u"#"), kWordWeight});
            out.push_back({hashOf(u'p', u"#", hashOf(u'p', previous)), kPairWeight});
            previous = u"#";
            continue;
        }
        const std::uint32_t key = wordKey(word);
        out.push_back({key, kWordWeight});
        const QString stem = Knowledge::czechStem(word);
        const std::uint32_t stemmed = stemKey(stem);
        // The stem is added only when stemming changed the length of the word.
        if (stem.size() != word.size())
            out.push_back({stemmed, kStemWeight});
        if (!classes.empty()) {
            // The class of the exact word wins, and the class of the stem is the fallback.
            std::uint32_t wordClass = classOf(classes, key);
            if (wordClass == 0)
                wordClass = classOf(classes, stemmed);
            if (wordClass != 0)
                out.push_back({wordClass, kClassWeight});
        }
        addGrams(word, out);
        // Fillers never become the previous word, so the pair bridges over them: "ahoj no jak"
        // pairs ahoj with jak.
        if (!isFiller(word)) {
            out.push_back({hashOf(u'p', word, hashOf(u'p', previous)), kPairWeight});
            previous = word;
        }
    }
    // An empty sentence still gets one word feature, so the norm below cannot be zero.
    if (count == 0)
        out.push_back({hashOf(u'w', u""), kWordWeight});
    addSmileys(typed, out);
    // The same feature twice counts once, with its weight added.
    std::sort(out.begin(), out.end(), [](const Feature& a, const Feature& b) { return a.key < b.key; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (kept > 0 && out[kept - 1].key == out[i].key)
            out[kept - 1].weight += out[i].weight;
        else
            out[kept++] = out[i];
    }
    out.resize(kept);
    // With unit length, the dot product of two feature vectors is their cosine similarity.
    float norm = 0;
    for (const Feature& f : out)
        norm += f.weight * f.weight;
    norm = std::sqrt(norm);
    for (Feature& f : out)
        f.weight /= norm;
}

} // namespace Knowledge
