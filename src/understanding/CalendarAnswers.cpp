/*
 * Answers calendar questions selected by an intent string: who has a name day on a given day, when
 * a named person or the user has one, whether a day is a day off, and which day off comes next.
 * The day asked about is today shifted by words such as "zitra" or "vcera". Names come from the
 * name-day file, which is read again on each lookup and turned into dates of the current year.
 * Days off come from a fixed table in which the Easter-bound days are counted from Easter Sunday
 * of the date's year. Each answer sets the state's answer and the tag "svatek".
 */
#include "CalendarAnswers.h"

#include "Numbers.h"
#include "core/RecordLines.h"
#include "core/TextFold.h"
#include "knowledge/CzechStemmer.h"
#include "personality/Calendar.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

namespace {

struct DayOff
{
    int day = 0;
    // For example, {-2, 0} is two days before Easter Sunday and {1, 0} the day after it.
    int month = 0; // 0: moves with Easter, `day` days from Easter Sunday
    QStringView name;
};

// The days off of Czech law: the state holidays and the other holidays.
const DayOff kDaysOff[] = {
    {1, 1, u"Den obnovy samostatného českého státu a Nový rok"},
    {-2, 0, u"Velký pátek"},
    {1, 0, u"Velikonoční pondělí"},
    {1, 5, u"Svátek práce"},
    {8, 5, u"Den vítězství"},
    {5, 7, u"Den slovanských věrozvěstů Cyrila a Metoděje"},
    {6, 7, u"Den upálení mistra Jana Husa"},
    {28, 9, u"Den české státnosti"},
    {28, 10, u"Den vzniku samostatného československého státu"},
    {17, 11, u"Den boje za svobodu a demokracii"},
    {24, 12, u"Štědrý den"},
    {25, 12, u"1. svátek vánoční"},
    {26, 12, u"2. svátek vánoční"},
};

QStringView dayOffOn(const QDate& date)
{
    for (const DayOff& day : kDaysOff) {
        // Easter is computed for the year of the date asked, so each year gets its own Good
        // Friday. The first matching row wins, and no match gives an empty view.
        const QDate when = day.month == 0 ? Personality::easterSunday(date.year()).addDays(day.day) : QDate(date.year(), day.month, day.day);
        if (when == date)
            return day.name;
    }
    return {};
}

bool hasWordStarting(const Core::ConversationState& s, QStringView prefix)
{
    // Scanning stops at the first empty slot, so words after a gap are not seen.
    for (int i = 1; i <= Core::kScannedSlots && !s.words[i].isEmpty(); ++i)
        if (s.words[i].startsWith(prefix))
            return true;
    return false;
}

// "dnes", "zítra", "včera", "pozítří": the day the question is about.
int dayOffset(const Core::ConversationState& s)
{
    // The tests run in this order, so a sentence with both "zitra" and "vcera" is taken as
    // tomorrow. Without any of these words the offset is 0, today.
    if (hasWordStarting(s, u"pozitr"))
        return 2;
    if (hasWordStarting(s, u"zitr"))
        return 1;
    if (hasWordStarting(s, u"predevcir"))
        return -2;
    if (hasWordStarting(s, u"vcer"))
        return -1;
    return 0;
}

QString dayWord(int offset)
{
    switch (offset) {
    case 2:
        return u"Pozítří"_s;
    case 1:
        return u"Zítra"_s;
    case -1:
        return u"Včera"_s;
    case -2:
        return u"Předevčírem"_s;
    default:
        return u"Dnes"_s;
    }
}

struct NameDay
{
    QDate date;
    QString names;
};

// Every line of the name-day file as a date of `year` and its names.
QList<NameDay> nameDays(Core::Turn& turn, int year)
{
    QList<NameDay> days;
    for (const Core::DecodedLine& line : Core::readRecordLines(turn, u"\\databaze\\svatky.dbf"_s, 1).lines) {
        // The first field holds two digits of day, two of month and then the names; for example, a
        // field starting "2902" is 29 February.
        const QString& field = Core::fieldOf(line, 1);
        const QDate date(year, field.mid(2, 2).toInt(), field.left(2).toInt());
        // A line whose day and month make no valid date of `year` is dropped, except 29 February.
        // In a non-leap year that line moves to the day after 28 February, that is 1 March.
        if (date.isValid() || (field.left(4) == u"2902"))
            days.append({date.isValid() ? date : QDate(year, 2, 28).addDays(1), field.mid(4)});
    }
    return days;
}

QString namesOn(Core::Turn& turn, const QDate& date)
{
    for (const NameDay& day : nameDays(turn, date.year()))
        if (day.date == date)
            return day.names;
    return {};
}

bool answerWhoHasNameDay(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const int offset = dayOffset(s);
    const QDate date = turn.services.clock.now().date().addDays(offset);
    const QString names = namesOn(turn, date);
    const QStringView dayOff = dayOffOn(date);
    QString answer;
    // Text that starts with a capital and contains neither "rok" nor "svátek" is taken as names
    // and gets "slaví svátek". Other calendar text is stated with "je", "byl" or "bude".
    if (!names.isEmpty() && names.front().isUpper() && !names.contains(u"rok"_s) && !names.contains(u"svátek"_s))
        answer = dayWord(offset) + (offset < 0 ? u" slavil"_s : offset > 0 ? u" bude slavit"_s : u" slaví"_s) +
                 u" svátek "_s + names + u'.';
    else if (!names.isEmpty())
        answer = dayWord(offset) + (offset < 0 ? u" byl "_s : offset > 0 ? u" bude "_s : u" je "_s) + names + u'.';
    // The day off is added unless the answer already quotes its name.
    if (!dayOff.isEmpty() && !answer.contains(dayOff))
        answer += (answer.isEmpty() ? QString() : u" "_s) + u"A je to den volna: "_s + dayOff + u'.';
    if (answer.isEmpty())
        answer = u"Na ten den v kalendáři žádné jméno nemám."_s;
    s.setAnswer(answer);
    s.answerTag = u"svatek"_s;
    return true;
}

// The dates of a name's name day; `name` may be declined ("Lukáše", "Petrovi").
QList<QDate> datesOf(Core::Turn& turn, QStringView foldedName, QString* nominative)
{
    const int year = turn.services.clock.now().date().year();
    const QString stem = Knowledge::czechStem(foldedName);
    const QList<NameDay> days = nameDays(turn, year);
    // The name as typed first ("Petr" is not "Petra"); a declined form only when it is no name.
    for (const bool byStem : {false, true}) {
        QList<QDate> dates;
        for (const NameDay& day : days) {
            for (QStringView name : QStringView(day.names).tokenize(u' ', Qt::SkipEmptyParts)) {
                // Skips the joining word "a", one-letter tokens and words starting in lowercase.
                if (name == u"a" || name.size() < 2 || !name.front().isUpper())
                    continue;
                const QString folded = Core::foldText(name.toString());
                // The stem pass needs a stem of at least 3 letters, so a very short stem never
                // matches.
                if (byStem ? stem.size() >= 3 && Knowledge::czechStem(folded) == stem : folded == foldedName) {
                    dates.append(day.date);
                    // The first matching name, with commas removed, becomes the nominative. The
                    // caller must pass a valid pointer to an empty string.
                    if (nominative->isEmpty())
                        *nominative = name.toString().remove(u',');
                }
            }
        }
        // Dates come in file order. The stem pass runs only when the exact pass found nothing.
        if (!dates.isEmpty())
            return dates;
    }
    return {};
}

QString spokenDates(const Core::Turn& turn, const QList<QDate>& dates)
{
    QString out;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        // Three dates are joined as "A, B a C"; a single date stands alone.
        if (i > 0)
            out += i + 1 == dates.size() ? u" a "_s : u", "_s;
        out += spokenDate(turn, dates[i], false);
    }
    return out;
}

bool answerNameDayOf(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    static const QStringList kNotNames = {u"kdy"_s, u"ma"_s, u"svatek"_s, u"jmeniny"_s, u"slavi"_s, u"slavit"_s,
                                          u"mam"_s, u"mame"_s, u"je"_s, u"jaky"_s, u"den"_s, u"kdo"_s, u"a"_s};
    // The scan goes from the last slot back, so the last word that is a known name wins. Words
    // shorter than 3 letters and the question words in kNotNames are skipped.
    for (int i = Core::kScannedSlots; i >= 1; --i) {
        const QString& word = s.words[i];
        if (word.size() < 3 || kNotNames.contains(word))
            continue;
        QString nominative;
        const QList<QDate> dates = datesOf(turn, word, &nominative);
        if (dates.isEmpty())
            continue;
        s.setAnswer(nominative + u" má svátek "_s + spokenDates(turn, dates) + u'.');
        s.answerTag = u"svatek"_s;
        return true;
    }
    return false;
}

bool answerOwnNameDay(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // Returns false only when no name is stored; an unknown name still gets the not-found
    // sentence.
    if (s.user.name.isEmpty())
        return false;
    QString nominative;
    const QList<QDate> dates = datesOf(turn, Core::foldText(s.user.name), &nominative);
    if (dates.isEmpty())
        s.setAnswer(u"Jméno "_s + s.user.name + u" v mém kalendáři nemám, takže ti svátek neumím říct."_s);
    else
        s.setAnswer(u"Svátek máš "_s + spokenDates(turn, dates) + u", "_s + s.user.salutation + u'.');
    s.answerTag = u"svatek"_s;
    return true;
}

bool answerDayOff(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const int offset = dayOffset(s);
    const QDate date = turn.services.clock.now().date().addDays(offset);
    const QStringView dayOff = dayOffOn(date);
    const QString day = dayWord(offset);
    if (dayOff.isEmpty())
        s.setAnswer(day + (offset > 0 ? u" státní svátek nebude."_s : offset < 0 ? u" státní svátek nebyl."_s
                                                                                 : u" státní svátek není."_s));
    else
        s.setAnswer(u"Ano, "_s + day.toLower() + (offset > 0 ? u" bude "_s : offset < 0 ? u" byl "_s : u" je "_s) + dayOff +
                    u", den volna."_s);
    s.answerTag = u"svatek"_s;
    return true;
}

bool answerNextDayOff(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const QDate today = turn.services.clock.now().date();
    // The search starts with tomorrow, so a day off today is not named. It looks at most 366 days
    // ahead and returns false if it finds none.
    for (int ahead = 1; ahead <= 366; ++ahead) {
        const QDate date = today.addDays(ahead);
        if (const QStringView name = dayOffOn(date); !name.isEmpty()) {
            s.setAnswer(u"Nejbližší svátek je "_s + spokenDate(turn, date, false) + u", "_s + name + u", za "_s +
                        counted(turn, ahead, u"dny") + u'.');
            s.answerTag = u"svatek"_s;
            return true;
        }
    }
    return false;
}

} // namespace

bool answerCalendarIntent(Core::Turn& turn, const QString& intent)
{
    // Both intents give the same answer; the day comes from the sentence's words, not from the
    // intent name.
    if (intent == u"svatek-dnes" || intent == u"svatek-zitra")
        return answerWhoHasNameDay(turn);
    if (intent == u"svatek-jmena")
        return answerNameDayOf(turn) || answerOwnNameDay(turn);
    if (intent == u"svatek-muj")
        return answerOwnNameDay(turn);
    if (intent == u"statni-svatek")
        return answerDayOff(turn);
    if (intent == u"statni-svatek-dalsi")
        return answerNextDayOff(turn);
    // Any other intent is left unanswered.
    return false;
}

} // namespace Understanding
