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
};

// Days whose name day gives way to a holiday.
const Holiday kHolidays[] = {
    {u"0101", u"Dneska nikdo svátek neslaví, je nový rok."},
    {u"0601", u"Dnes slaví svátek Tři králové.  :-)"},
    {u"0105", u"Dnes je svátek práce."},
    {u"0805", u"Je státní svátek - Den osvobození"},
    {u"0507", u"Je státní svátek, přišli Cyril a Metoděj."},
    {u"0607", u"Je státní svátek, upálili mistra Jana Husa v Kostnici."},
    {u"2810", u"Dnes je státní svátek, před moc lety vznikl samostatný československý stát."},
    {u"2412", u"Dnes je Štědrý den a svátek slaví Adam a Eva."},
    {u"2512", u"Dnes je 1. Svátek vánoční."},
    {u"2612", u"Dnes je 2. Svátek vánoční, svátek slaví Štěpán"},
    {u"2902", u"Dnes je 29.2, svátek nemá nikdo (aspoň myslím)"},
};

bool asksWho(const Core::ConversationState& s)
{
    return hasWord(s, u"kdo") && (hasWord(s, u"ma") || hasWord(s, u"slavi"));
}

bool answerNameDay(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const QString today = s.dayOfMonth + s.monthOfYear;
    for (const Holiday& holiday : kHolidays) {
        if (holiday.dayMonth == today) {
            s.answer = holiday.text.toString();
            return true;
        }
    }
    const auto& lines = Core::readRecordLines(turn, u"\\databaze\\svatky.dbf"_s, 1).lines;
    if (lines.isEmpty())
        Core::failPastEnd();
    for (const Core::DecodedLine& line : lines) {
        const QString& field = Core::fieldOf(line, 1);
        if (field.startsWith(today)) {
            s.answer = u"Dnes slaví svátek "_s + field.mid(4) + u"."_s;
            s.answerTag = u"svatek"_s;
            return true;
        }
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
            s.answer = u"Dnes má narozeniny například "_s + Core::fieldOf(line, 2);
            return;
        }
    }
    s.answer = u"Nevím o nikom význačném, kdo by měl dnes narozeniny."_s;
}

} // namespace

Core::Outcome answerCalendar(Core::Turn& turn)
{
    const Core::ConversationState& s = turn.state;
    if (s.isQuestion && asksWho(s) && (hasWord(s, u"dnes") || hasWord(s, u"dneska")) && hasWord(s, u"svatek") &&
        answerNameDay(turn))
        return Core::Outcome::Settled;
    if (asksWho(s) && hasWord(s, u"narozeniny")) {
        answerBirthdays(turn);
        return Core::Outcome::Settled;
    }
    return Core::Outcome::Continue;
}

} // namespace Personality
