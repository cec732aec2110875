#include "CzechStemmer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace Knowledge {

namespace {

// The stem is built in a buffer on the stack: the index stems every word of the tables at load.
constexpr qsizetype kLongestWord = 64;

struct Word
{
    std::array<char16_t, kLongestWord> text; // only the first `len` units are set
    qsizetype len = 0;

    char16_t fromEnd(qsizetype i) const { return text[static_cast<size_t>(len - 1 - i)]; }
    // Compared unit by unit from the end: the endings are a few letters, too short for memcmp.
    bool endsWith(std::u16string_view suffix) const
    {
        const auto n = static_cast<qsizetype>(suffix.size());
        if (len < n)
            return false;
        for (qsizetype i = 0; i < n; ++i)
            if (fromEnd(i) != suffix[suffix.size() - 1 - static_cast<size_t>(i)])
                return false;
        return true;
    }
    bool endsWithAny(std::initializer_list<std::u16string_view> suffixes) const
    {
        return std::any_of(suffixes.begin(), suffixes.end(), [this](std::u16string_view s) { return endsWith(s); });
    }
};

// The published three-letter case endings, looked up by their last letter: "ech", "ich", "eho",
// "emi", "emu", "ete", "eti", "iho", "imi", "imu", "ach", "ata", "aty", "ych", "ama", "ami",
// "ove", "ovi", "ymi".
bool hasThreeLetterEnding(const Word& w)
{
    switch (w.fromEnd(0)) {
    case u'h':
        return w.endsWithAny({u"ech", u"ich", u"ach", u"ych"});
    case u'o':
        return w.endsWithAny({u"eho", u"iho"});
    case u'i':
        return w.endsWithAny({u"emi", u"eti", u"imi", u"ami", u"ovi", u"ymi"});
    case u'u':
        return w.endsWithAny({u"emu", u"imu"});
    case u'e':
        return w.endsWithAny({u"ete", u"ove"});
    case u'a':
        return w.endsWithAny({u"ata", u"ama"});
    case u'y':
        return w.endsWith(u"aty");
    default:
        return false;
    }
}

// The two-letter ones: "em", "es", "im", "um", "at", "am", "os", "us", "ym", "mi", "ou".
bool hasTwoLetterEnding(const Word& w)
{
    switch (w.fromEnd(0)) {
    case u'm':
        return w.endsWithAny({u"em", u"im", u"um", u"am", u"ym"});
    case u's':
        return w.endsWithAny({u"es", u"os", u"us"});
    case u't':
        return w.endsWith(u"at");
    case u'i':
        return w.endsWith(u"mi");
    case u'u':
        return w.endsWith(u"ou");
    default:
        return false;
    }
}

void removeCase(Word& w)
{
    if (w.len > 7 && w.endsWith(u"atech")) {
        w.len -= 5;
    } else if (w.len > 6 && w.endsWithAny({u"etem", u"atum"})) {
        w.len -= 4;
    } else if (w.len > 5 && hasThreeLetterEnding(w)) {
        w.len -= 3;
    } else if (w.len > 4 && hasTwoLetterEnding(w)) {
        w.len -= 2;
    } else if (w.len > 3) {
        switch (w.fromEnd(0)) {
        case u'a':
        case u'e':
        case u'i':
        case u'o':
        case u'u':
        case u'y':
            --w.len;
            break;
        default:
            break;
        }
    }
}

void removePossessives(Word& w)
{
    if (w.len > 5 && w.endsWithAny({u"ov", u"in", u"uv"}))
        w.len -= 2;
}

void normalize(Word& w)
{
    char16_t* s = w.text.data();
    const qsizetype len = w.len;
    if (w.endsWith(u"ct") || w.endsWith(u"st")) {
        s[len - 1] = u'k';
        return;
    }
    switch (s[len - 1]) {
    case u'c':
        s[len - 1] = u'k';
        return;
    case u'z':
        s[len - 1] = u'h';
        return;
    default:
        break;
    }
    if (len > 1 && s[len - 2] == u'e') {
        s[len - 2] = s[len - 1];
        --w.len;
    }
}

} // namespace

namespace {

// The stem of `word` in `w`; false when the word is too long to stem.
bool stemInto(QStringView word, Word& w)
{
    if (word.size() > kLongestWord)
        return false;
    std::memcpy(w.text.data(), word.utf16(), sizeof(char16_t) * static_cast<size_t>(word.size()));
    w.len = word.size();
    removeCase(w);
    removePossessives(w);
    if (w.len > 0)
        normalize(w);
    return true;
}

} // namespace

QString czechStem(QStringView word)
{
    Word w;
    if (!stemInto(word, w))
        return word.toString();
    return QString(reinterpret_cast<const QChar*>(w.text.data()), w.len);
}

QString czechStem(const QString& word)
{
    Word w;
    if (!stemInto(word, w) || QStringView(w.text.data(), w.len) == word)
        return word;
    return QString(reinterpret_cast<const QChar*>(w.text.data()), w.len);
}

} // namespace Knowledge
