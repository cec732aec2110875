/*
 * Answers everyday sentences by checking the words of the current input against a fixed sequence
 * of keyword rules. Each rule is gated on whether the input is a question, and the rules are tried
 * in order. The first rule that fits sets the answer and a tag and returns Settled; when none
 * fits, the stage returns Continue. Several rules read the previous answer's tag, so a following
 * "ano" acts on the question the bot just asked. Weather, drive space, recall of the previous
 * turn, mood answers and jokes go through the helpers here and the weather and free-space code.
 */
#include "BasicSentences.h"

#include "FreeSpace.h"
#include "Weather.h"
#include "core/WordSearch.h"
#include "core/Platform.h"

using namespace Qt::Literals::StringLiterals;
using Core::ConversationState;
using Core::hasWord;
using Core::hasWords;
using Core::isOnlyWord;

namespace Skills {

namespace {

// Every row of the table settles the answer it gives, even when it finds nothing to say.
Core::Outcome answer(ConversationState& s, const QString& text, const QString& tag)
{
    s.setAnswer(text);
    s.answerTag = tag;
    return Core::Outcome::Settled;
}

Core::Outcome forecast(Core::Turn& turn, const QString& day)
{
    // An empty day leaves forecastDay as it is, and forecastWeather reads an empty value as
    // tomorrow.
    if (!day.isEmpty())
        turn.state.forecastDay = day;
    forecastWeather(turn);
    return Core::Outcome::Settled;
}

// Weather forecasts for today and tomorrow.
bool answerWeather(Core::Turn& turn)
{
    const ConversationState& s = turn.state;
    if (!s.isQuestion)
        return false;
    // Both spellings are tried, each with "dnes" before "zitra", so a question naming both days
    // gets today's forecast.
    for (const char16_t* adjective : {u"jake", u"jaky"}) {
        if (hasWords(s, {adjective, u"bude", u"pocasi", u"dnes"})) {
            forecast(turn, u"dnes"_s);
            return true;
        }
        if (hasWords(s, {adjective, u"bude", u"pocasi", u"zitra"})) {
            forecast(turn, u"zitra"_s);
            return true;
        }
    }
    // These are looser fallbacks. "jake bude pocasi" without a day means tomorrow, and any
    // question holding "jak bude" counts as a weather question, for today only when "dnes" is
    // present.
    if (hasWords(s, {u"jake", u"bude", u"pocasi"}))
        forecast(turn, u"zitra"_s);
    else if (hasWords(s, {u"jak", u"bude", u"dnes"}))
        forecast(turn, u"dnes"_s);
    else if (hasWords(s, {u"jak", u"bude"}))
        forecast(turn, u"zitra"_s);
    else
        return false;
    return true;
}

// What was said in the previous turn.
bool answerRecall(ConversationState& s)
{
    if (!s.isQuestion)
        return false;
    // An empty previous sentence marks the first turn. On it, only the question about what the bot
    // asked is answered.
    const bool firstTurn = s.previousSentence.isEmpty();
    const QString said = u"'"_s + s.previousSentence + u"'"_s;
    const auto settle = [&s](const QString& text) {
        s.setAnswer(text);
        return true;
    };
    if (!firstTurn) {
        // Questions about the user's own words are matched by the verb's gender, and only for a
        // user of that sex. After a statement tagged "nadavka", the bot answers with a fixed
        // rebuke instead of quoting.
        if (hasWords(s, {u"co", u"jsem", u"rikal"}) && s.user.isMale()) {
            if (!s.previousWasQuestion && s.previousAnswerTag == u"nadavka")
                return settle(u"Nadával's mi, šmejde."_s);
            return settle((s.previousWasQuestion ? u"Ptal ses "_s : u"Říkal's "_s) + said);
        }
        if (hasWords(s, {u"co", u"na", u"jsem", u"se", u"ptal"}) && s.user.isMale())
            return settle((s.previousWasQuestion ? u"Ptal ses "_s : u"Říkal's "_s) + said);
        if (hasWords(s, {u"co", u"jsem", u"rikala"}) && s.user.isFemale()) {
            if (!s.previousWasQuestion && s.previousAnswerTag == u"nadavka")
                return settle(u"Nadávala's mi, potvoro."_s);
            return settle((s.previousWasQuestion ? u"Ptala ses "_s : u"Říkala's "_s) + said);
        }
        if (hasWords(s, {u"co", u"na", u"jsem", u"se", u"ptala"}) && s.user.isFemale())
            return settle((s.previousWasQuestion ? u"Ptala ses "_s : u"Říkala's "_s) + said);
        // Not gated on the user's sex. The bot quotes its own previous answer, or says it said
        // nothing when that answer was empty.
        if (hasWords(s, {u"co", u"jsi", u"rikal"}) || hasWords(s, {u"co", u"jsi", u"to", u"rekl"})) {
            if (s.previousAnswer.isEmpty())
                return settle(u"Neříkal jsem vůbec nic"_s);
            return settle(u"Říkal jsem '"_s + s.previousAnswer + u"'"_s);
        }
    }
    // Also checked on the first turn. It quotes the bot's previous answer as a question or as a
    // statement, according to previousAnswerWasQuestion.
    if (hasWords(s, {u"co", u"na", u"jsi", u"ptal"})) {
        if (firstTurn)
            return settle(u"Já jsem se na nic neptal."_s);
        if (!s.previousAnswerWasQuestion)
            return settle(u"Já jsem říkal '"_s + s.previousAnswer + u"'"_s);
        return settle(u"Ptal jsem se '"_s + s.previousAnswer + u"'"_s);
    }
    return false;
}

// Free space on a drive.
bool answerFreeSpace(Core::Turn& turn)
{
    ConversationState& s = turn.state;
    if (!s.isQuestion || !hasWords(s, {u"kolik", u"mista", u"na"}))
        return false;
    // Each entry pairs the word that names the drive with its letter and the opening words of the
    // answer.
    struct Drive
    {
        QStringView word;
        QChar letter;
        QStringView prefix;
    };
    static const Drive kDrives[] = {
        {u"c", u'C', u"Na céčku máš "}, {u"a", u'A', u"Na disketě máš "}, {u"d", u'D', u"Na déčku máš "},
        {u"e", u'E', u"Na éčku máš "},  {u"f", u'F', u"Na efku máš "},
    };
    const Drive* chosen = nullptr;
    // A letter word counts only together with "disku", and the first entry in table order wins, so
    // C beats A when both appear. Failing that, "diskete" picks A, and "cecku", "harddisku" or
    // "hadru" pick C.
    if (hasWord(s, u"disku")) {
        for (const Drive& d : kDrives) {
            if (hasWord(s, d.word)) {
                chosen = &d;
                break;
            }
        }
    }
    if (!chosen && hasWord(s, u"diskete"))
        chosen = &kDrives[1];
    if (!chosen && (hasWord(s, u"cecku") || hasWord(s, u"harddisku") || hasWord(s, u"hadru")))
        chosen = &kDrives[0];
    if (!chosen)
        return false;
    // freeMegabytes gives 0 when the system cannot tell, so the answer still settles with "0MB".
    // For example, 1536.456 is written as 1536.46.
    const double megabytes = freeMegabytes(turn.services.platform, chosen->letter);
    answer(s, chosen->prefix.toString() + roundDecimals(megabytes, 2) + u"MB volnýho místa."_s, u"misto"_s);
    return true;
}

bool isNudismeTag(const QString& tag)
{
    for (const char16_t* t : {u"nudisme", u"nudismee1", u"nudismee2", u"nudismen2", u"nudismeh1", u"nudismeh2"})
        if (tag == t)
            return true;
    return false;
}

Core::Outcome howAreYou(Core::Turn& turn)
{
    answerHowItFeels(turn);
    return Core::Outcome::Settled;
}

Core::Outcome joke(Core::Turn& turn, bool cheers)
{
    tellJoke(turn);
    turn.state.answerTag = u"vtip"_s;
    if (cheers)
        turn.state.moodImpulseA = Core::Decimal4::fromInt(-1);
    return Core::Outcome::Settled;
}

} // namespace

Core::Outcome answerBasicSentence(Core::Turn& turn)
{
    return answerFromSentenceTable(turn);
}

Core::Outcome answerFromSentenceTable(Core::Turn& turn)
{
    ConversationState& s = turn.state;
    const bool q = s.isQuestion;
    // The bot's names are lowered only for the rules that reach them.
    const auto myName = [&s]() -> QString { return s.bot.myName.toLower(); };
    const auto mySalutation = [&s]() -> QString { return s.bot.mySalutation.toLower(); };

    if (!q && hasWord(s, u"ano") && isNudismeTag(s.previousAnswerTag))
        return joke(turn, false);
    if (!q && hasWord(s, u"pocitac")) {
        for (const char16_t* verb : {u"resetuj", u"resetni", u"restartuj", u"zrestartuj", u"zresetuj", u"rebootni"})
            if (hasWord(s, verb))
                return answer(s, u"Já resetuju počítač. Mám to teda opravdu udělat, jo?"_s, u"reset"_s);
    }
    // Unlike the rows around it, a confirmed reset does not return. After the restart request the
    // sentence is still matched against the remaining rows, and the same holds for the shutdown
    // below.
    if (!q && hasWord(s, u"ano") && s.previousAnswerTag == u"reset")
        turn.services.platform.restartComputer(); // a refusal by the system is ignored
    if (!q && hasWords(s, {u"vypni", u"pocitac"}))
        return answer(s, u"Já vypnu počítač. Mám to teda opravdu udělat, jo?"_s, u"vyp"_s);
    if (!q && hasWord(s, u"ano") && s.previousAnswerTag == u"vyp")
        turn.services.platform.shutDownComputer();
    if (q && (hasWords(s, {u"se", u"vede"}) || hasWords(s, {u"jak", u"zijes"}) || hasWords(s, {u"jaxe", u"vede"}) ||
              hasWords(s, {u"mas", u"naladu"})))
        return howAreYou(turn);
    if (!q && (hasWords(s, {u"rekni", u"vtip"}) || hasWords(s, {u"povez", u"vtip"})))
        return joke(turn, true);
    if (q && (hasWords(s, {u"se", u"dari"}) || hasWords(s, {u"jak", u"to", u"jde"})))
        return howAreYou(turn);
    // "kolik je" is answered with the time only when words[3] is empty or "hodin" appears.
    if (q && hasWords(s, {u"kolik", u"je"}) && (s.words[3].isEmpty() || hasWord(s, u"hodin")))
        return answer(s, u"Je přesně "_s + s.currentTime, u"cas"_s);
    // A user recorded as neither male nor female falls through to the later rows.
    if (q && hasWords(s, {u"jak", u"se", u"jmenuju"})) {
        if (s.user.isMale())
            return answer(s, u"Ty jsi "_s + s.user.name + u". Ztratil jsi snad paměť?"_s, u"tyjsi"_s);
        if (s.user.isFemale())
            return answer(s, u"Ty jsi "_s + s.user.name + u". Ztratila jsi snad paměť?"_s, u"tyjsi"_s);
    }
    const auto whoAmI = [&s]() -> QString {
        return u"Já jsem "_s + s.bot.myName + u". Vždyť to víš, tak mě nezkoušej."_s;
    };
    if (q && hasWords(s, {u"jak", u"se", u"jmenujes"}))
        return answer(s, whoAmI(), u"jazelko"_s);
    if (q && hasWords(s, {u"kdo", u"je"}) && hasWord(s, myName()))
        return answer(s, u"No já, kdo jinej."_s, u"kdoja"_s);
    if (q && hasWords(s, {u"jake", u"tve", u"jmeno"}))
        return answer(s, whoAmI(), u"jazelko"_s);
    if (q && s.words[3].isEmpty() && (hasWords(s, {u"kolikateho", u"je"}) || hasWords(s, {u"kolikatyho", u"je"})))
        return answer(s, u"Dnes je "_s + s.currentDate + u"."_s, u"kolikatje"_s);
    if (q && hasWords(s, {u"co", u"je", u"za", u"den"}))
        return answer(s, u"Dnes je "_s + s.dayName + u"."_s, u"cozaden"_s);
    // A lone "dobry" is answered either way, with a different answer and tag for the question.
    if (isOnlyWord(s, u"dobry"))
        return q ? answer(s, u"Jo, dobrý."_s, u"dobryot"_s) : answer(s, u"Že jo? Si myslím."_s, u"dobry"_s);
    if (q && isOnlyWord(s, mySalutation()))
        return answer(s, u"Ano?"_s, u"zelko"_s);
    if (q && hasWords(s, {u"jaky", u"je", u"cas"}))
        return answer(s, u"Je "_s + s.currentTime, u"cas"_s);
    if (!q && hasWord(s, u"go") && hasWord(s, mySalutation()))
        return answer(s, u"OK, thanx, i will go for a while. :-D"_s, u"gozelko"_s);
    if (q && hasWord(s, u"jsi") && hasWord(s, myName()))
        return answer(s, u"Jo, to jsem já."_s, u"jsizelko"_s);
    // The helpers run in this order and the first that matches settles. Each of them matches only
    // a question.
    if (answerWeather(turn) || answerRecall(s) || answerFreeSpace(turn))
        return Core::Outcome::Settled;
    // A lone "pocasi" keeps whatever forecastDay the state already holds, and is otherwise taken
    // as tomorrow.
    if (isOnlyWord(s, u"pocasi"))
        return forecast(turn, {});
    if (isOnlyWord(s, u"vtip"))
        return joke(turn, true);
    return Core::Outcome::Continue;
}

void answerHowItFeels(Core::Turn& turn)
{
    ConversationState& s = turn.state;
    static const struct
    {
        QStringView label;
        QStringView first;
        QStringView second;
    } kAnswers[] = {
        {u"Skvělá", u"Mám se skvěle, dík za optání.", u"Perfektně, s tebou je sranda."},
        {u"Dobrá", u"Docela dobře. Všechno je OK.", u"Jo mám se fajn, dík za zájem."},
        {u"Průměrná", u"Docela to ujde.", u"Ale jo, jde to."},
        {u"Špatná", u"Popravdě nic moc, moc velká sranda s tebou není.",
         u"No, že bych se měl bůhví jak dobrou náladu, to se říct nedá."},
        {u"Hrozná", u"Grrrr !!!", u"Mizerně."},
    };
    // A result of 1 picks the first sentence and any other value the second. A mood label outside
    // the five rows leaves the answer and the tag untouched.
    const int r = turn.services.random.draw(2);
    for (const auto& row : kAnswers) {
        if (s.moodLabel == row.label) {
            s.setAnswer((r == 1 ? row.first : row.second).toString());
            s.answerTag = u"nalada"_s;
            return;
        }
    }
}

void tellJoke(Core::Turn& turn)
{
    const QStringList& jokes = turn.knowledge().jokes;
    if (jokes.isEmpty())
        return;
    // The draw is used as one-based: its result minus one indexes the list.
    turn.state.setAnswer(jokes[turn.services.random.draw(static_cast<int>(jokes.size())) - 1]);
    turn.state.answerTag = u"vtip"_s;
}

} // namespace Skills
