/*
 * Maps stored knowledge values to menu items and back, tests the profile's sex, formats the
 * diagnostic mood numbers and holds the nature names. moodNumbersText writes the three Decimal4
 * values one after another through writeBasicText into a single stack buffer before making one
 * QString.
 */
#include "ConversationState.h"

using namespace Qt::Literals::StringLiterals;

namespace Core {

KnowledgeItem knowledgeItemFor(double storedValue)
{
    static constexpr KnowledgeItem kItems[] = {KnowledgeItem::None, KnowledgeItem::Small, KnowledgeItem::Normal,
                                               KnowledgeItem::Big, KnowledgeItem::Genius};
    // The comparison is exact: 2.0 gives Normal, while 2.5 or -1 give Unchecked.
    for (int level = 0; level <= 4; ++level)
        if (storedValue == level)
            return kItems[level];
    return KnowledgeItem::Unchecked;
}

int knowledgeItemLevel(KnowledgeItem item)
{
    switch (item) {
    case KnowledgeItem::Small:
        return 1;
    case KnowledgeItem::Normal:
        return 2;
    case KnowledgeItem::Big:
        return 3;
    case KnowledgeItem::Genius:
        return 4;
    case KnowledgeItem::Unchecked:
    case KnowledgeItem::None:
        break;
    }
    // Unchecked and None both give 0, so a level read back through knowledgeItemFor turns
    // Unchecked into None.
    return 0;
}

bool UserProfile::isMale() const
{
    // The comparison is exact and case-sensitive, so "muž" is neither male nor female.
    return sex == u"Muž"_s;
}

bool UserProfile::isFemale() const
{
    return sex == u"Žena"_s;
}

namespace {

// Decimal4::toBasicText written into a buffer: the numbers are shown after every turn, and the
// general conversion builds several strings for each.
char16_t* writeBasicText(char16_t* out, Decimal4 value)
{
    const std::int64_t units = value.units();
    const bool negative = units < 0;
    // Negating in unsigned arithmetic keeps the most negative int64 from overflowing.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    *out++ = negative ? u'-' : u' ';
    const std::uint64_t whole = magnitude / Decimal4::kScale;
    std::uint64_t fraction = magnitude % Decimal4::kScale;
    // The whole part is written when it is nonzero or when there is no fraction: 0 gives " 0", 0.5
    // gives " .5" and -0.25 gives "-.25".
    if (whole != 0 || fraction == 0) {
        char16_t digits[20];
        int count = 0;
        std::uint64_t rest = whole;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        while (count > 0)
            *out++ = digits[--count];
    }
    if (fraction != 0) {
        int places = 4;
        // Trailing zeros of the four places are dropped: a fraction of 2500 becomes 25 with two
        // places, written ".25".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        *out++ = u'.';
        for (int place = places - 1; place >= 0; --place) {
            std::uint64_t divisor = 1;
            for (int i = 0; i < place; ++i)
                divisor *= 10;
            *out++ = static_cast<char16_t>(u'0' + fraction / divisor % 10);
        }
    }
    return out;
}

} // namespace

QString ConversationState::moodNumbersText() const
{
    // Each number takes at most a sign, 20 digits, a point and four places, which is 26
    // characters. Three numbers and two commas make 80, which fits in 81.
    char16_t text[3 * 27];
    char16_t* end = writeBasicText(text, moodValue);
    *end++ = u',';
    end = writeBasicText(end, moodComponentA);
    *end++ = u',';
    end = writeBasicText(end, moodComponentB);
    return QString::fromUtf16(text, end - text);
}

const std::array<QString, 8>& natureNames()
{
    static const std::array<QString, 8> names{u"Stroj"_s,    u"Klidná"_s, u"Veselá"_s,  u"Umírněná"_s,
                                              u"Náladová"_s, u"Mrzutá"_s, u"Vzteklá"_s, u"Nedůvěřivá - Výbušná"_s};
    return names;
}

} // namespace Core
