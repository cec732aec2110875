/*
 * Builds a forecast answer from the loaded weather table. The first four characters of each entry
 * hold the day and month, and single characters after them code the sky, temperature and load.
 * forecastWeather finds the entry dated today and reads either that entry or the next one for
 * tomorrow, and the helpers turn the codes into text. When no entry fits, the answer is left
 * untouched. A found forecast also sets a mood impulse of -1.
 */
#include "Weather.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Skills {

namespace {

QString skyText(const QString& code)
{
    // Only the first character decides, and an unknown or empty code is shown as it is.
    switch (code.isEmpty() ? 0 : code[0].unicode()) {
    case u'0':
        return u"jasno"_s;
    case u'1':
        return u"polojasno"_s;
    case u'2':
        return u"zataženo"_s;
    case u'3':
        return u"zataženo s přeháňkami"_s;
    case u'4':
        return u"zataženo s bouřkami"_s;
    default:
        return code;
    }
}

QString loadText(const QString& code)
{
    switch (code.isEmpty() ? 0 : code[0].unicode()) {
    case u'1':
        return u"1. To je mírná zátěž"_s;
    case u'2':
        return u"2. To je střední zátěž"_s;
    case u'3':
        return u"3. To je těžká zátěž"_s;
    default:
        return code;
    }
}

bool isDigit(const QString& c)
{
    return c.size() == 1 && c[0] >= u'0' && c[0] <= u'9';
}

// Positions 6–8 of an entry; a position past the end of a short entry is the empty text.
QString temperatureText(const QString& a, const QString& b, const QString& c)
{
    // For example, "-", "5", " " gives -5; "-", "1", "2" gives -12; "0", "7" gives 7; "2", "3", "
    // " gives 23. Anything else, such as "1", "2", "3", leaves the temperature empty.
    if (a == u"-" && isDigit(b) && c == u" ")
        return a + b;
    if (a == u"-" && isDigit(b) && isDigit(c))
        return a + b + c;
    if (a == u"0" && isDigit(b))
        return b;
    if (isDigit(a) && isDigit(b) && c == u" ")
        return a + b;
    return {};
}

// The last piece of a weather line may be shorter than 9 characters: missing ones stay empty.
QString forecastOf(const QString& entry)
{
    // at() counts from 1, and a position past the end gives empty text. For example, the entry
    // "01050-5 2" reads as sky "jasno", temperature -5 and load "2. To je střední zátěž".
    const auto at = [&entry](int position) { return entry.mid(position - 1, 1); };
    return skyText(at(5)) + u", teplota okolo "_s + temperatureText(at(6), at(7), at(8)) +
           u"°C. Biopředpověď na stupni "_s + loadText(at(9)) + u"."_s;
}

bool isToday(const Core::ConversationState& s, const QString& entry)
{
    // Compared in place, character by character: the table has an entry for every day.
    const QStringView text(entry);
    // An entry shorter than four characters gives shorter views, which match only a day or month
    // text of the same length.
    const QStringView day = text.mid(0, 2);
    const QStringView month = text.mid(2, 2);
    return std::equal(day.begin(), day.end(), s.dayOfMonth.begin(), s.dayOfMonth.end()) &&
           std::equal(month.begin(), month.end(), s.monthOfYear.begin(), s.monthOfYear.end());
}

} // namespace

void forecastWeather(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const QStringList& table = turn.knowledge().weather;
    // Any value other than "zitra" falls to the today branch. An empty value becomes tomorrow and
    // is written back, so the state shows the day that was used.
    if (s.forecastDay.isEmpty())
        s.forecastDay = u"zitra"_s;
    if (s.forecastDay == u"zitra") {
        // The loop stops one short of the end, because a match on the last entry has no next day
        // and gives no answer.
        for (qsizetype i = 0; i + 1 < table.size(); ++i) {
            if (isToday(s, table[i])) {
                s.setAnswer(u"Zítra bude "_s + forecastOf(table[i + 1]));
                s.moodImpulseA = Core::Decimal4::fromInt(-1);
                s.answerTag = u"pocasizitra"_s;
                return;
            }
        }
    } else {
        for (const QString& entry : table) {
            if (isToday(s, entry)) {
                s.setAnswer(u"Dnes bude "_s + forecastOf(entry));
                s.moodImpulseA = Core::Decimal4::fromInt(-1);
                s.answerTag = u"pocasidnes"_s;
                return;
            }
        }
    }
}

} // namespace Skills
