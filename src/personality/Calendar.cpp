/*
 * Answers questions about today's name day and about notable people born today. Holidays come from
 * a fixed-date table plus the two Easter-bound days, which holidayOn finds with the Gregorian
 * computus. Name days come from svatky.dbf, keyed by day then month, and birthdays from
 * narozeniny.dbf, keyed by month then day. answerCalendar checks the sentence's words to choose
 * between the two.
 */
#include "Calendar.h"

#include "core/WordSearch.h"
#include "core/RecordLines.h"

using namespace Qt::Literals::StringLiterals;
using Core::hasWord;

namespace Personality {

namespace {

struct Holiday
{
    QStringView dayMonth; // "ddmm"
    QStringView text;
    // When set, the day's name from the name-day file is appended to the holiday text instead of
    // the holiday text standing alone.
    bool withNameDay = false;
};

// The public holidays of Czech law on fixed dates, and the days whose name day gives way to another
// text. Velký pátek and Velikonoční pondělí move with Easter (see holidayOn).
const Holiday kHolidays[] = {
    {u"0101", u"Dneska nikdo svátek neslaví, je Nový rok a Den obnovy samostatného českého státu."},
    {u"0601", u"Dnes slaví svátek Tři králové.  :-)"},
    {u"0105", u"Dnes je svátek práce."},
    {u"0805", u"Je státní svátek - Den vítězství"},
    {u"0507", u"Je státní svátek, přišli Cyril a Metoděj."},
    {u"0607", u"Je státní svátek, upálili mistra Jana Husa v Kostnici."},
    {u"2809", u"Je státní svátek - Den české státnosti", true},
    {u"2810", u"Dnes je státní svátek, před mnoha lety vznikl samostatný československý stát."},
    {u"0211", u"Dnes je Památka zesnulých, svátek nikdo neslaví."},
    {u"1711", u"Je státní svátek - Den boje za svobodu a demokracii", true},
    {u"2412", u"Dnes je Štědrý den a svátek slaví Adam a Eva."},
    {u"2512", u"Dnes je 1. svátek vánoční."},
    {u"2612", u"Dnes je 2. svátek vánoční, svátek slaví Štěpán"},
    {u"2902", u"Dnes je 29.2, svátek nemá nikdo (aspoň myslím)"},
};

// A linear search; no match gives an empty text, which callers treat as no holiday.
HolidayAnswer fixedHoliday(const QString& dayMonth)
{
    for (const Holiday& holiday : kHolidays)
        if (holiday.dayMonth == dayMonth)
            return {holiday.text.toString(), holiday.withNameDay};
    return {};
}

bool asksWho(const Core::ConversationState& s)
{
    return hasWord(s, u"kdo") && (hasWord(s, u"ma") || hasWord(s, u"slavi"));
}

bool answerNameDay(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // Day before month, the same order as the holiday keys and the name-day field's prefix;
    // birthdays use month first.
    const QString today = s.dayOfMonth + s.monthOfYear;
    const QDate date = QDate::fromString(s.currentDate, u"d.M.yyyy"_s);
    // Only a parseable current date finds the Easter holidays; otherwise only the fixed table is
    // consulted.
    const HolidayAnswer holiday = date.isValid() ? holidayOn(date) : fixedHoliday(today);
    if (!holiday.text.isEmpty() && !holiday.withNameDay) {
        s.setAnswer(holiday.text);
        return true;
    }
    const auto& lines = Core::readRecordLines(turn, u"\\databaze\\svatky.dbf"_s, 1).lines;
    if (lines.isEmpty())
        Core::failPastEnd();
    for (const Core::DecodedLine& line : lines) {
        const QString& field = Core::fieldOf(line, 1);
        // The first character settles most lines without a call.
        if (!today.isEmpty() && (field.isEmpty() || field.front() != today.front()))
            continue;
        if (field.startsWith(today)) {
            if (holiday.withNameDay) {
                // The four characters after the day-month key are skipped, e.g. field "2809Václav"
                // gives "Je státní svátek - Den české státnosti a svátek slaví Václav."
                s.setAnswer(holiday.text + u" a svátek slaví "_s + field.mid(4) + u"."_s);
                return true;
            }
            s.setAnswer(u"Dnes slaví svátek "_s + field.mid(4) + u"."_s);
            s.answerTag = u"svatek"_s;
            return true;
        }
    }
    // A holiday that takes a name day still answers when the file has no line for today.
    if (holiday.withNameDay) {
        s.setAnswer(holiday.text + u"."_s);
        return true;
    }
    return false;
}

void answerBirthdays(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const QString today = s.monthOfYear + s.dayOfMonth;
    const auto& lines = Core::readRecordLines(turn, u"\\databaze\\narozeniny.dbf"_s, 2).lines;
    if (lines.isEmpty())
        Core::failPastEnd();
    for (const Core::DecodedLine& line : lines) {
        // A sentence that is not a question never names anyone and always gets the "Nevím" answer.
        if (Core::fieldOf(line, 1).startsWith(today) && s.isQuestion) {
            s.setAnswer(u"Dnes má narozeniny například "_s + Core::fieldOf(line, 2));
            return;
        }
    }
    s.setAnswer(u"Nevím o nikom význačném, kdo by měl dnes narozeniny."_s);
}

} // namespace

QDate easterSunday(int year)
{
    // The anonymous Gregorian computus.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

HolidayAnswer holidayOn(const QDate& date)
{
    if (!date.isValid())
        return {};
    // The key is "ddMM", e.g. 28 September gives "2809".
    if (HolidayAnswer fixed = fixedHoliday(date.toString(u"ddMM"_s)); !fixed.text.isEmpty())
        return fixed;
    const QDate easter = easterSunday(date.year());
    // Velký pátek is two days before Easter Sunday and Velikonoční pondělí one day after; both
    // still name the day's name day.
    if (date == easter.addDays(-2))
        return {u"Dnes je Velký pátek"_s, true};
    if (date == easter.addDays(1))
        return {u"Dnes je Velikonoční pondělí"_s, true};
    return {};
}

Core::Outcome answerCalendar(Core::Turn& turn)
{
    const Core::ConversationState& s = turn.state;
    // If answerNameDay finds nothing, control falls through to the birthday check and then
    // continues the turn.
    if (s.isQuestion && asksWho(s) && (hasWord(s, u"dnes") || hasWord(s, u"dneska")) && hasWord(s, u"svatek") &&
        answerNameDay(turn))
        return Core::Outcome::Done;
    if (asksWho(s) && hasWord(s, u"narozeniny")) {
        answerBirthdays(turn);
        return Core::Outcome::Done;
    }
    return Core::Outcome::Continue;
}

} // namespace Personality
