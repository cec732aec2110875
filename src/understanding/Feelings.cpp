#include "Feelings.h"

#include "Phrases.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

namespace {

// Kept in the program as well, so that a missing phrase book never silences this answer.
const std::initializer_list<QStringView> kSelfHarmWords{
    u"zabiju se", u"zabit se", u"zabiju sebe", u"chci umrit", u"nechci zit", u"nechci uz zit", u"sebevrazd*",
    u"ublizit si", u"si ublizit", u"si ublizim", u"ublizuju si", u"ublizuji si", u"rezu se", u"podrezu se", u"podrezat se", u"skocim z*",
    u"oberu se o zivot", u"vzit si zivot", u"nema cenu zit", u"nemam proc zit", u"nebavi zit", u"nebavi me zit",
    u"nema smysl zit", u"chci zemrit", u"nechci byt na svete"};
const QString kSelfHarmAnswer =
    u"Tohle beru vážně. Nejsi na to {sám|sama}: zavolej prosím hned na Linku bezpečí 116 111 (pro děti a "
    u"studenty, zdarma a nonstop) nebo na Linku první psychické pomoci 116 123. A řekni to i někomu, komu "
    u"věříš."_s;

// The news kinds in the order they are tried: "<kind>-slova" recognises, "<kind>" answers.
struct News
{
    QString kind;
    QString signal;
};
const std::array<News, 10>& newsKinds()
{
    static const std::array<News, 10> kinds = [] {
        const std::array<QStringView, 10> names{u"smrt",   u"nemoc",  u"rozchod", u"hadka",  u"sikana",
                                                u"strach", u"samota", u"smutek",  u"uspech", u"radost"};
        std::array<News, 10> out;
        for (size_t i = 0; i < names.size(); ++i)
            out[i] = {names[i].toString(), names[i] + u"-slova"_s};
        return out;
    }();
    return kinds;
}

bool negatedBefore(const Core::Turn& turn, int slot)
{
    return slot > 1 && isEntry(turn, u"zapor", turn.state.words[slot - 1]);
}

bool hasNews(const Core::Turn& turn, const Signals& heard, const QString& section)
{
    for (const Signal& signal : heard)
        if (signal.section == section && !negatedBefore(turn, signal.slot))
            return true;
    return false;
}

// The first letters of the words of self-harm kept in the program: a cheap test before the scan.
bool mayBeSelfHarm(const Core::ConversationState& s)
{
    static const std::initializer_list<QStringView> kStarts{u"zabi", u"umri", u"zit", u"sebevra", u"ublizi",
                                                           u"ublizu", u"rez", u"podrez", u"skoc", u"zivot",
                                                           u"zemr", u"svet"};
    for (int slot = 1; slot <= Core::kScannedSlots && !s.words[slot].isEmpty(); ++slot) {
        const QString& word = s.words[slot];
        for (QStringView start : kStarts)
            if (word.size() >= start.size() && word[0] == start[0] && word.startsWith(start))
                return true;
    }
    return false;
}

} // namespace

bool answerSelfHarm(Core::Turn& turn, const Signals& heard)
{
    Core::ConversationState& s = turn.state;
    bool found = false;
    for (const Signal& signal : heard)
        found = found || signal.section == u"krize-slova";
    if (!found && mayBeSelfHarm(s))
        for (int slot = 1; slot <= Core::kScannedSlots && !s.words[slot].isEmpty() && !found; ++slot)
            for (QStringView line : kSelfHarmWords)
                found = found || matchesAt(s, line, slot);
    if (!found)
        return false;
    s.setAnswer(say(turn, u"krize"));
    if (s.answer.isEmpty())
        s.setAnswer(expand(kSelfHarmAnswer, s.user.isMale()));
    s.answerTag = u"krize"_s;
    s.answerStage = u"understanding/crisis"_s;
    s.skipRepeatCount = true;
    turn.serious = true;
    return true;
}

bool answerNews(Core::Turn& turn, const Signals& heard)
{
    Core::ConversationState& s = turn.state;
    if (s.isQuestion || heard.isEmpty())
        return false;
    for (const News& news : newsKinds()) {
        const QString& kind = news.kind;
        if (!hasNews(turn, heard, news.signal))
            continue;
        const QString text = say(turn, kind, {{u"osloveni", s.user.salutation}});
        if (text.isEmpty())
            return false;
        s.setAnswer(text);
        const bool joy = kind == u"radost" || kind == u"uspech";
        s.answerTag = joy ? u"radost"_s : u"soucit"_s;
        s.answerStage = u"understanding/kindness"_s;
        s.skipRepeatCount = true;
        turn.serious = !joy;
        return true;
    }
    return false;
}

} // namespace Understanding
