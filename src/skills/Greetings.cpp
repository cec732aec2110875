/*
 * Answers "good morning" and "good night" statements by the hour of the current time, with some
 * sentences in male or female form. The hour is the text before the first colon of currentTime,
 * and each greeting picks its reply by hour bands. The stage sets an answer and a tag on a match,
 * but returns Continue in every case, so later stages still see the sentence.
 */
#include "Greetings.h"

#include "core/WordSearch.h"

using namespace Qt::Literals::StringLiterals;

namespace Skills {

namespace {

int hourOf(const QString& time)
{
    // A time without a leading number gives 0, which falls in the earliest band.
    return time.section(u':', 0, 0).toInt();
}

QString morningAnswer(int hour, bool male)
{
    // The bands are 0–4, 5–9, 10–11, 12, 13–17, 18–21, and 22 and later. In the night answer the
    // last two bands are 18–20 and 21 and later, so at 21:00 the reply is "Dobrou noc."
    if (hour <= 4)
        return u"To ti řeknu, spíš bych čekal dobrou noc v tuto hodinu, no nic."_s;
    if (hour <= 9)
        return male ? u"Dobré ráno, doufám že ses dobře vyspal."_s : u"Dobrý ráno, vyspala ses do růžova?"_s;
    if (hour <= 11)
        return u"Kdo to kdy viděl, spát takhle dlouho, styď se."_s;
    if (hour == 12)
        return u"Dobrý POLEDNE."_s;
    if (hour <= 17)
        return u"Co ti hrabe, vždyť je odpoledne, ale to pro tebe asi nic neznamená."_s;
    if (hour <= 21)
        return male ? u"Nedělej si ze mě srandu, a už vůbec mi netvrď, žes teď opravdu vstával!"_s
                    : u"Nedělej si ze mě srandu, a už vůbec mi netvrď, žes teď opravdu vstávala!"_s;
    return u"?!? Co???? Dyť je skoro půlnoc"_s;
}

QString nightAnswer(int hour, bool male)
{
    if (hour <= 4)
        return u"To ti řeknu, jestli máš zítra, nebo vlastně dneska, vstávat do školy (popř. do práce), tak teda potěš."_s;
    if (hour <= 9)
        return male ? u"Nechtěl's spíš říct 'dobré ráno'?"_s : u"Nechtěla's spíš říct 'dobré ráno'?"_s;
    if (hour <= 11)
        return u"Chápu, když jde člověk spát ve čtyři ráno, ale teď?"_s;
    if (hour == 12)
        return u"Dobrý POLEDNE."_s;
    if (hour <= 17)
        return u"To už jdeš spát? Tak šíleně brzo??"_s;
    if (hour <= 20)
        return u"Tak dobrou, jen ale nechápu, proč jdeš spát tak brzo."_s;
    return u"Dobrou noc."_s;
}

} // namespace

Core::Outcome answerGreeting(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (s.isQuestion)
        return Core::Outcome::Continue;
    // The one test of the user's sex that ignores case, as the greetings always did.
    const bool male = s.user.sex.toLower() == u"muž";
    const int hour = hourOf(s.currentTime);
    // Morning is checked first, so a sentence that matches both greetings gets the morning answer.
    if ((Core::hasWord(s, u"dobre") || Core::hasWord(s, u"dobry")) && Core::hasWord(s, u"rano")) {
        s.setAnswer(morningAnswer(hour, male));
        s.answerTag = u"dobrano"_s;
    } else if (Core::hasWords(s, {u"dobrou", u"noc"})) {
        s.setAnswer(nightAnswer(hour, male));
        s.answerTag = u"dobnoc"_s;
    }
    return Core::Outcome::Continue;
}

} // namespace Skills
