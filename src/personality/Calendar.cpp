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
};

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
    const QString today = s.dayOfMonth + s.monthOfYear;
    const QDate date = QDate::fromString(s.currentDate, u"d.M.yyyy"_s);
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
                s.setAnswer(holiday.text + u" a svátek slaví "_s + field.mid(4) + u"."_s);
                return true;
            }
            s.setAnswer(u"Dnes slaví svátek "_s + field.mid(4) + u"."_s);
            s.answerTag = u"svatek"_s;
            return true;
        }
    }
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
        if (Core::fieldOf(line, 1).startsWith(today) && s.isQuestion) {
            s.setAnswer(u"Dnes má narozeniny například "_s + Core::fieldOf(line, 2));
            return;
        }
    }
    s.setAnswer(u"Nevím o nikom význačném, kdo by měl dnes narozeniny."_s);
}


// The public holidays of Czech law, by "ddmm", with their names; Easter moves the other two.
const std::pair<QStringView, QStringView> kPublicHolidays[] = {
    {u"0101", u"Den obnovy samostatného českého státu a Nový rok"},
    {u"0105", u"Svátek práce"},
    {u"0805", u"Den vítězství"},
    {u"0507", u"Den slovanských věrozvěstů Cyrila a Metoděje"},
    {u"0607", u"Den upálení mistra Jana Husa"},
    {u"2809", u"Den české státnosti"},
    {u"2810", u"Den vzniku samostatného československého státu"},
    {u"1711", u"Den boje za svobodu a demokracii"},
    {u"2412", u"Štědrý den"},
    {u"2512", u"1. svátek vánoční"},
    {u"2612", u"2. svátek vánoční"},
};

const QString kMonthsGenitive[] = {u"ledna"_s, u"února"_s, u"března"_s, u"dubna"_s, u"května"_s, u"června"_s,
                                   u"července"_s, u"srpna"_s, u"září"_s, u"října"_s, u"listopadu"_s, u"prosince"_s};

QString dayAndMonth(int day, int month)
{
    return QString::number(day) + u". "_s + kMonthsGenitive[month - 1];
}

QString publicHolidayOn(const QDate& date)
{
    const QString code = date.toString(u"ddMM"_s);
    for (const auto& [day, name] : kPublicHolidays)
        if (day == code)
            return name.toString();
    const QDate easter = easterSunday(date.year());
    if (date == easter.addDays(-2))
        return u"Velký pátek"_s;
    if (date == easter.addDays(1))
        return u"Velikonoční pondělí"_s;
    return {};
}

QString lowerFolded(QStringView text)
{
    static const QString accented = u"ěščřžýáíéďťľňúůóäöü"_s;
    static const QString plain = u"escrzyaiedtlnuuoaou"_s;
    QString out = text.toString().toLower();
    for (QChar& c : out)
        if (const qsizetype at = accented.indexOf(c); at >= 0)
            c = plain[at];
    return out;
}

// The names of a name-day line: "Petr a Pavel" holds two.
QStringList namesOf(QStringView field)
{
    QStringList names;
    for (QStringView part : field.mid(4).split(u", "))
        for (QStringView name : part.split(u" a "))
            if (!name.trimmed().isEmpty())
                names << name.trimmed().toString();
    return names;
}

// Every date on which `name` has its name day, as "22. února".
QStringList nameDayDates(Core::Turn& turn, const QString& name)
{
    const QString wanted = lowerFolded(name);
    QStringList dates;
    for (const Core::DecodedLine& line : Core::readRecordLines(turn, u"\\databaze\\svatky.dbf"_s, 1).lines) {
        const QString& field = Core::fieldOf(line, 1);
        if (field.size() < 5)
            continue;
        for (const QString& n : namesOf(field))
            if (lowerFolded(n) == wanted)
                dates << dayAndMonth(field.left(2).toInt(), field.mid(2, 2).toInt());
    }
    return dates;
}

QString joinedDates(const QStringList& dates)
{
    if (dates.size() <= 1)
        return dates.join(QString());
    return dates.mid(0, dates.size() - 1).join(u", "_s) + u" a "_s + dates.back();
}

// The word after "svátek" or "slaví", as typed: the name asked about.
QString askedName(const Core::ConversationState& s)
{
    const auto& w = s.words;
    for (int i = 1; i + 1 < Core::kScannedSlots && !w[i].isEmpty(); ++i) {
        if (w[i] != u"svatek")
            continue;
        for (int j : {i + 1, i - 1}) {
            const QString& candidate = w[j];
            if (j < 1 || candidate.isEmpty() ||
                QStringList{u"ma"_s, u"slavi"_s, u"kdy"_s, u"jaky"_s, u"datum"_s, u"mam"_s, u"mas"_s}.contains(candidate))
                continue;
            // The typed word keeps its diacritics when the slots line up.
            for (const QString& typed : s.typedWords)
                if (lowerFolded(typed) == candidate)
                    return typed;
            return candidate;
        }
    }
    return {};
}

// Name days and public holidays asked in everyday words; only with the understanding layer.
bool answerCalendarQuestion(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (!hasWord(s, u"svatek") && !hasWord(s, u"svatky"))
        return false;
    const QDate today = turn.services.clock.now().date();
    const bool tomorrow = hasWord(s, u"zitra");
    const bool statni = hasWord(s, u"statni") || hasWord(s, u"statnim");
    // "Je dnes státní svátek?", "je zítra státní svátek?"
    if (statni && hasWord(s, u"je") && !hasWord(s, u"kdy") && !hasWord(s, u"dalsi") && !hasWord(s, u"pristi")) {
        const QDate day = tomorrow ? today.addDays(1) : today;
        const QString when = tomorrow ? u"zítra"_s : u"dnes"_s;
        const QString holiday = publicHolidayOn(day);
        if (!holiday.isEmpty())
            s.setAnswer(u"Ano, "_s + when + u" je státní svátek: "_s + holiday + u"."_s);
        else
            s.setAnswer(u"Ne, "_s + when + u" státní svátek není."_s);
        s.answerTag = u"svatek"_s;
        return true;
    }
    // "Kdy je další svátek?", "kdy bude příští státní svátek?"
    if (hasWord(s, u"kdy") && (hasWord(s, u"dalsi") || hasWord(s, u"pristi") || statni)) {
        for (int ahead = 1; ahead <= 370; ++ahead) {
            const QDate day = today.addDays(ahead);
            const QString holiday = publicHolidayOn(day);
            if (holiday.isEmpty())
                continue;
            s.setAnswer(u"Další státní svátek je "_s + dayAndMonth(day.day(), day.month()) + u": "_s + holiday + u"."_s);
            s.answerTag = u"svatek"_s;
            return true;
        }
    }
    // "Kdo má svátek zítra?"
    if (tomorrow && asksWho(s)) {
        const QDate day = today.addDays(1);
        const QString code = day.toString(u"ddMM"_s);
        for (const Core::DecodedLine& line : Core::readRecordLines(turn, u"\\databaze\\svatky.dbf"_s, 1).lines) {
            const QString& field = Core::fieldOf(line, 1);
            if (field.startsWith(code)) {
                s.setAnswer(u"Zítra slaví svátek "_s + field.mid(4) + u"."_s);
                s.answerTag = u"svatek"_s;
                return true;
            }
        }
        return false;
    }
    if (!hasWord(s, u"kdy"))
        return false;
    // "Kdy mám svátek?": the user's own name.
    if (hasWord(s, u"mam")) {
        const QStringList dates = nameDayDates(turn, s.user.name);
        if (dates.isEmpty())
            s.setAnswer(u"Jméno "_s + s.user.name + u" v kalendáři nemám, takže nevím, kdy máš svátek."_s,
                        Core::AnswerKind::Unsure);
        else
            s.setAnswer(u"Svátek máš "_s + joinedDates(dates) + u"."_s);
        s.answerTag = u"svatek"_s;
        return !s.user.name.isEmpty();
    }
    // "Kdy má svátek Petr?"
    const QString name = askedName(s);
    if (name.isEmpty())
        return false;
    QString shown = name;
    shown[0] = shown[0].toUpper();
    const QStringList dates = nameDayDates(turn, name);
    if (dates.isEmpty())
        s.setAnswer(u"Jméno "_s + shown + u" v kalendáři nemám, tak nevím, kdy má svátek."_s, Core::AnswerKind::Unsure);
    else
        s.setAnswer(shown + u" má svátek "_s + joinedDates(dates) + u"."_s);
    s.answerTag = u"svatek"_s;
    return true;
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
    if (HolidayAnswer fixed = fixedHoliday(date.toString(u"ddMM"_s)); !fixed.text.isEmpty())
        return fixed;
    const QDate easter = easterSunday(date.year());
    if (date == easter.addDays(-2))
        return {u"Dnes je Velký pátek"_s, true};
    if (date == easter.addDays(1))
        return {u"Dnes je Velikonoční pondělí"_s, true};
    return {};
}

Core::Outcome answerCalendar(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (s.isQuestion && asksWho(s) && (hasWord(s, u"dnes") || hasWord(s, u"dneska")) && hasWord(s, u"svatek") &&
        answerNameDay(turn))
        return Core::Outcome::Done;
    if (asksWho(s) && hasWord(s, u"narozeniny")) {
        answerBirthdays(turn);
        return Core::Outcome::Done;
    }
    if (s.understanding && answerCalendarQuestion(turn)) {
        s.skipRepeatCount = true; // asked again, the date is still the answer
        return Core::Outcome::Done;
    }
    return Core::Outcome::Continue;
}

} // namespace Personality
