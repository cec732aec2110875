#include "Feelings.h"

#include "Phrases.h"

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

namespace {

// Kept in the program as well, so that a missing phrase book never silences this answer.
const std::initializer_list<QStringView> kSelfHarmWords{
    u"zabiju se", u"zabit se", u"zabiju sebe", u"chci umrit", u"nechci zit", u"nechci uz zit", u"sebevrazd*",
    u"ublizit si", u"si ublizit", u"si ublizim", u"ublizuju si", u"ublizuji si", u"rezu se", u"podrezu se", u"podrezat se", u"skocim z*",
    u"oberu se o zivot", u"vzit si zivot", u"nema cenu zit", u"nemam proc zit"};
const QString kSelfHarmAnswer =
    u"Tohle beru vážně. Nejsi na to {sám|sama}: zavolej prosím hned na Linku bezpečí 116 111 (pro děti a "
    u"studenty, zdarma a nonstop) nebo na Linku první psychické pomoci 116 123. A řekni to i někomu, komu "
    u"věříš."_s;

// The news kinds in the order they are tried: "<kind>-slova" recognises, "<kind>" answers.
const std::initializer_list<QStringView> kNews{u"smrt",  u"nemoc", u"rozchod", u"hadka", u"sikana",
                                               u"strach", u"samota", u"smutek", u"uspech",
                                               u"radost"};

bool negatedBefore(const Engine::Turn& turn, int slot)
{
    return slot > 1 && isEntry(turn, u"zapor", turn.state.words[slot - 1]);
}

bool hasNews(const Engine::Turn& turn, const QString& section)
{
    int at = 0;
    for (int from = 1; hasLine(turn, section, from, &at); from = at + 1)
        if (!negatedBefore(turn, at))
            return true;
    return false;
}

// The first letters of the words of self-harm kept in the program: a cheap test before the scan.
bool mayBeSelfHarm(const Engine::ConversationState& s)
{
    static const std::initializer_list<QStringView> kStarts{u"zabi", u"umri", u"zit", u"sebevra", u"ublizi",
                                                           u"ublizu", u"rez", u"podrez", u"skoc", u"zivot", u"cenu",
                                                           u"proc", u"oberu"};
    for (int slot = 1; slot <= Engine::kScannedSlots && !s.words[slot].isEmpty(); ++slot)
        for (QStringView start : kStarts)
            if (s.words[slot].startsWith(start))
                return true;
    return false;
}

} // namespace

bool answerSelfHarm(Engine::Turn& turn)
{
    Engine::ConversationState& s = turn.state;
    bool found = hasLine(turn, u"krize-slova");
    if (!found && mayBeSelfHarm(s))
        for (int slot = 1; slot <= Engine::kScannedSlots && !s.words[slot].isEmpty() && !found; ++slot)
            for (QStringView line : kSelfHarmWords)
                found = found || matchesAt(s, line, slot);
    if (!found)
        return false;
    s.answer = say(turn, u"krize");
    if (s.answer.isEmpty())
        s.answer = expand(kSelfHarmAnswer, s.user.isMale());
    s.answerTag = u"krize"_s;
    s.answerStage = u"understanding/crisis"_s;
    s.skipRepeatCount = true;
    turn.serious = true;
    return true;
}

bool answerNews(Engine::Turn& turn)
{
    Engine::ConversationState& s = turn.state;
    if (s.isQuestion)
        return false;
    for (QStringView kind : kNews) {
        if (!hasNews(turn, kind.toString() + u"-slova"_s))
            continue;
        const QString text = say(turn, kind, {{u"osloveni", s.user.salutation}});
        if (text.isEmpty())
            return false;
        s.answer = text;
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
