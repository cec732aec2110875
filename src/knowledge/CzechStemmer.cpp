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
    std::array<char16_t, kLongestWord> text{};
    qsizetype len = 0;

    // Compared unit by unit: the endings are a few letters, too short for a call to memcmp.
    bool endsWith(std::u16string_view suffix) const
    {
        const auto n = static_cast<qsizetype>(suffix.size());
        if (len < n)
            return false;
        const char16_t* tail = text.data() + len - n;
        for (qsizetype i = n - 1; i >= 0; --i)
            if (tail[i] != suffix[static_cast<size_t>(i)])
                return false;
        return true;
    }
    bool endsWithAny(std::initializer_list<std::u16string_view> suffixes) const
    {
        return std::any_of(suffixes.begin(), suffixes.end(), [this](std::u16string_view s) { return endsWith(s); });
    }
};

// The published ending lists with their diacritics folded, as the words are.
void removeCase(Word& w)
{
    if (w.len > 7 && w.endsWith(u"atech")) {
        w.len -= 5;
    } else if (w.len > 6 && w.endsWithAny({u"etem", u"atum"})) {
        w.len -= 4;
    } else if (w.len > 5 && w.endsWithAny({u"ech", u"ich", u"eho", u"emi", u"emu", u"ete", u"eti", u"iho", u"imi",
                                           u"imu", u"ach", u"ata", u"aty", u"ych", u"ama", u"ami", u"ove", u"ovi",
                                           u"ymi"})) {
        w.len -= 3;
    } else if (w.len > 4 && w.endsWithAny({u"em", u"es", u"im", u"um", u"at", u"am", u"os", u"us", u"ym", u"mi",
                                           u"ou"})) {
        w.len -= 2;
    } else if (w.len > 3) {
        switch (w.text[w.len - 1]) {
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

QString czechStem(QStringView word)
{
    if (word.size() > kLongestWord)
        return word.toString();
    Word w;
    std::memcpy(w.text.data(), word.utf16(), sizeof(char16_t) * static_cast<size_t>(word.size()));
    w.len = word.size();
    removeCase(w);
    removePossessives(w);
    if (w.len > 0)
        normalize(w);
    return QString(reinterpret_cast<const QChar*>(w.text.data()), w.len);
}

} // namespace Knowledge
