/*
 * Routes the intent guessed by the intent model to an answer. The model classifies once per turn
 * and its guess is cached on the turn. answerIntentFirst acts before the other stages only at 0.6
 * or above, or when a feeling's whole group reaches 0.6. answerIntentLast takes any routed intent
 * at 0.35 or above. A route table maps intent names or prefixes to answer functions that draw on
 * the phrase book, the clock, the weather or arithmetic, and a declining route restores the
 * previous answer. answerLikelyCrisis answers a possible crisis at lower confidence unless the
 * sentence reads as a how-to request.
 */
#include "IntentAnswers.h"

#include "CalendarAnswers.h"
#include "CrisisCues.h"
#include "Numbers.h"
#include "PersonalFacts.h"
#include "PersonalMemory.h"
#include "Phrases.h"
#include "knowledge/IntentModel.h"
#include "personality/Calendar.h"
#include "skills/BasicSentences.h"
#include "skills/Weather.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

namespace {

// How sure the model must be: acting before the specified stages overrides them, so it must be
// surer than where they would end in a generic answer anyway.
constexpr float kSureFirst = 0.6f;
constexpr float kSureLast = 0.35f;
// A crisis intent, whether first or runner-up, is answered from this likelihood on.
constexpr float kCrisisLikely = 0.3f;

enum class Moment { First, Last };

using Answer = bool (*)(Core::Turn&, const QString& intent);

struct Route
{
    QStringView intent; // a name, or a prefix ending in "*"
    Moment moment;
    Answer answer;
};

// Indexed by QDate::dayOfWeek() modulo 7. Monday is 1, and Sunday is 7, which maps to 0.
const std::array<QString, 8> kDayNames{u"neděle"_s, u"pondělí"_s, u"úterý"_s, u"středa"_s,
                                       u"čtvrtek"_s, u"pátek"_s, u"sobota"_s, u"neděle"_s};

QString dayName(const QDate& date)
{
    return kDayNames[date.dayOfWeek() % 7];
}

QDate today(const Core::Turn& turn)
{
    return turn.services.clock.now().date();
}

bool hasWord(const Core::ConversationState& s, QStringView word)
{
    // Scans slots 1 to kScannedSlots and stops at the first empty one.
    for (int i = 1; i <= Core::kScannedSlots && !s.words[i].isEmpty(); ++i)
        if (s.words[i] == word)
            return true;
    return false;
}

bool hasWordStarting(const Core::ConversationState& s, QStringView prefix)
{
    for (int i = 1; i <= Core::kScannedSlots && !s.words[i].isEmpty(); ++i)
        if (s.words[i].startsWith(prefix))
            return true;
    return false;
}

bool setAnswer(Core::Turn& turn, const QString& answer, const QString& tag)
{
    // An empty answer leaves the state untouched and reports failure, so the caller can fall
    // through to something else.
    if (answer.isEmpty())
        return false;
    turn.state.setAnswer(answer);
    turn.state.answerTag = tag;
    return true;
}

// The mood and the nature pick the lines: a good mood the warm ones, a bad mood or a gruff
// nature the brief ones.
bool isGruff(const Core::ConversationState& s)
{
    return s.moodLabel == u"Špatná" || s.moodLabel == u"Hrozná" || s.nature == u"Mrzutá" || s.nature == u"Vzteklá" ||
           s.nature == u"Nedůvěřivá - Výbušná";
}

// In the "odpoved:<intent>" section, lines marked "+ " fit a good mood, lines marked "- " a gruff
// one, and unmarked lines any voice. With a neutral mood the mark is a space, so only unmarked
// lines fit. One fitting line is drawn at random, with the draw used as 1-based.
QString sayInVoice(Core::Turn& turn, const QString& intent)
{
    const QString section = u"odpoved:"_s + intent;
    const QStringList& lines = entries(turn, section);
    const Core::ConversationState& s = turn.state;
    const QChar mark = isGruff(s) ? u'-' : (s.moodLabel == u"Skvělá" || s.moodLabel == u"Dobrá") ? u'+' : u' ';
    QVarLengthArray<QStringView, 32> fitting;
    for (const QString& line : lines) {
        // A line counts as marked only with a sign, a space and at least one more character. "+x"
        // without the space stays unmarked and is kept whole.
        const bool marked = line.size() > 2 && (line[0] == u'+' || line[0] == u'-') && line[1] == u' ';
        if (!marked)
            fitting.append(line);
        else if (line[0] == mark)
            fitting.append(QStringView(line).mid(2));
    }
    if (fitting.isEmpty())
        return {};
    const QStringView line = fitting[turn.services.random.draw(static_cast<int>(fitting.size())) - 1];
    return expand(line, s.user.isMale(), {{u"osloveni", s.user.salutation}, {u"jmeno-bota", s.bot.myName}});
}

bool answerFromData(Core::Turn& turn, const QString& intent)
{
    return setAnswer(turn, sayInVoice(turn, intent), u"porozumeni"_s);
}

bool answerKindly(Core::Turn& turn, const QString& intent)
{
    if (!setAnswer(turn, sayInVoice(turn, intent), u"soucit"_s))
        return false;
    turn.serious = true;
    return true;
}

// A score at or below kHarmlessSense declines. Any higher score, zero included, lets the model's
// crisis answer through.
bool answerCrisis(Core::Turn& turn, const QString& intent)
{
    // Words used in a harmless sense outweigh the model ("umírám smíchy", a game, a holiday).
    if (crisisScore(turn, foldedWordsOf(turn.state)) <= kHarmlessSense)
        return false;
    if (!setAnswer(turn, sayInVoice(turn, intent), u"krize"_s))
        return false;
    turn.serious = true;
    return true;
}

bool answerGladly(Core::Turn& turn, const QString& intent)
{
    return setAnswer(turn, sayInVoice(turn, intent), u"radost"_s);
}

bool answerTime(Core::Turn& turn, const QString&)
{
    return setAnswer(turn, u"Je přesně "_s + turn.state.currentTime + u'.', u"cas"_s);
}

bool answerDate(Core::Turn& turn, const QString&)
{
    const QDate date = today(turn);
    return setAnswer(turn, u"Dnes je "_s + dayName(date) + u' ' + spokenDate(turn, date, true) + u'.', u"datum"_s);
}

bool answerWeekday(Core::Turn& turn, const QString&)
{
    return setAnswer(turn, u"Dnes je "_s + dayName(today(turn)) + u'.', u"datum"_s);
}

bool answerOtherDay(Core::Turn& turn, const QString&)
{
    const Core::ConversationState& s = turn.state;
    // Defaults to tomorrow unless a word starts with one of the past or far stems. The offset runs
    // from -2 to 2 and indexes kLead at offset + 2.
    int offset = 1;
    if (hasWordStarting(s, u"predevcir"))
        offset = -2;
    else if (hasWordStarting(s, u"vcer"))
        offset = -1;
    else if (hasWordStarting(s, u"pozitr"))
        offset = 2;
    const QDate date = today(turn).addDays(offset);
    static const QString kLead[] = {u"Předevčírem byl"_s, u"Včera byl"_s, QString(), u"Zítra bude"_s, u"Pozítří bude"_s};
    QString lead = kLead[offset + 2];
    // "byla středa/sobota/neděle", "bude" for every day
    if (offset < 0 && (date.dayOfWeek() == 3 || date.dayOfWeek() >= 6))
        lead += u'a';
    else if (offset < 0 && (date.dayOfWeek() == 1 || date.dayOfWeek() == 2 || date.dayOfWeek() == 4 ||
                            date.dayOfWeek() == 5))
        lead += u'o';
    // Example: asked on a Thursday about yesterday, offset -1 gives Wednesday, dayOfWeek 3, so the
    // lead becomes "Včera byla" before "středa".
    return setAnswer(turn, lead + u' ' + dayName(date) + u' ' + spokenDate(turn, date, false) + u'.', u"datum"_s);
}

bool answerWeather(Core::Turn& turn, const QString& intent)
{
    Core::ConversationState& s = turn.state;
    // The "pocasi-zitra" intent or any word starting "zitr" asks about tomorrow; everything else
    // asks about today.
    const bool tomorrow = intent == u"pocasi-zitra" || hasWordStarting(s, u"zitr");
    s.forecastDay = tomorrow ? u"zitra"_s : u"dnes"_s;
    Skills::forecastWeather(turn);
    // An answer still empty after the forecast skill runs is reported as no data for that day.
    if (s.answer.isEmpty())
        return setAnswer(turn, u"Předpověď na ten den nemám, tabulka počasí ho nezná."_s, u"pocasi"_s);
    if (intent == u"destnik") {
        // Rain is inferred from the forecast text mentioning showers or storms.
        const bool rain = s.answer.contains(u"přeháňk"_s) || s.answer.contains(u"bouřk"_s);
        s.setAnswer((rain ? u"Deštník se bude hodit. "_s : u"Deštník asi potřebovat nebudeš. "_s) + s.answer);
    }
    return true;
}

bool answerJoke(Core::Turn& turn, const QString&)
{
    Skills::tellJoke(turn);
    // Success is judged by a non-empty answer after the skill runs.
    return !turn.state.answer.isEmpty();
}

bool answerMood(Core::Turn& turn, const QString&)
{
    Skills::answerHowItFeels(turn);
    return !turn.state.answer.isEmpty();
}

QString numberText(double value)
{
    // Whole values below 1e15 print without a fraction. Others print with up to ten significant
    // digits and a decimal comma, so 2.5 becomes "2,5".
    if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 1e15)
        return QString::number(static_cast<long long>(std::llround(value)));
    return QString::number(value, 'g', 10).replace(u'.', u',');
}

// The numbers of the sentence in the order typed, digits and Czech words alike.
QList<double> numbersOf(const Core::Turn& turn)
{
    QList<double> numbers;
    for (int slot = 1; slot <= Core::kScannedSlots && !turn.state.words[slot].isEmpty();) {
        const int before = slot;
        if (const std::optional<double> n = numberAt(turn, slot))
            numbers.append(*n);
        // numberAt advances slot itself past a number of one or more words. When it consumes
        // nothing, the loop steps one slot so it cannot stall.
        if (slot == before)
            ++slot;
    }
    return numbers;
}

bool answerPercent(Core::Turn& turn, const QString&)
{
    const QList<double> numbers = numbersOf(turn);
    // Needs exactly two numbers: the percentage, then the base. Example: 20 and 150 give 30.
    if (numbers.size() != 2)
        return false;
    const double result = numbers[0] * numbers[1] / 100.0;
    return setAnswer(turn, numberText(numbers[0]) + u" % z "_s + numberText(numbers[1]) + u" je "_s + numberText(result) + u'.',
                     u"pocitani"_s);
}

bool answerPower(Core::Turn& turn, const QString&)
{
    const Core::ConversationState& s = turn.state;
    const QList<double> numbers = numbersOf(turn);
    if (numbers.isEmpty())
        return false;
    // A root uses the last number typed, so "odmocnina z 16" takes 16.
    if (hasWordStarting(s, u"odmocnin")) {
        if (numbers.back() < 0)
            return setAnswer(turn, u"Ze záporného čísla druhou odmocninu v reálných číslech nespočítám."_s, u"pocitani"_s);
        return setAnswer(turn, u"Druhá odmocnina z "_s + numberText(numbers.back()) + u" je "_s +
                                   numberText(std::sqrt(numbers.back())) + u'.',
                         u"pocitani"_s);
    }
    // Squares by default. The words for third and fourth set the exponent, or else a second number
    // does: "2 na 10" gives 1024.
    double exponent = 2;
    if (hasWord(s, u"tretí") || hasWord(s, u"treti"))
        exponent = 3;
    else if (hasWord(s, u"ctvrtou"))
        exponent = 4;
    else if (numbers.size() >= 2)
        exponent = numbers[1];
    const double result = std::pow(numbers[0], exponent);
    // Results that overflow or exceed 1e15 are refused, the same bound numberText uses for whole
    // numbers.
    if (!std::isfinite(result) || std::abs(result) > 1e15)
        return setAnswer(turn, u"To číslo by bylo tak velké, že se sem nevejde."_s, u"pocitani"_s);
    const QString power = exponent == 2 ? u"na druhou"_s : exponent == 3 ? u"na třetí"_s : u"na "_s + numberText(exponent);
    return setAnswer(turn, numberText(numbers[0]) + u' ' + power + u" je "_s + numberText(result) + u'.', u"pocitani"_s);
}

bool answerArithmeticRequest(Core::Turn& turn, const QString&)
{
    return answerArithmetic(turn);
}

bool answerDaysUntilRequest(Core::Turn& turn, const QString&)
{
    return answerDaysUntil(turn);
}

bool answerCalendarRequest(Core::Turn& turn, const QString& intent)
{
    if (answerCalendarIntent(turn, intent))
        return true;
    // Falls back to the general calendar stage when the intent-specific calendar answer declines.
    return Personality::answerCalendar(turn) != Core::Outcome::Continue && !turn.state.answer.isEmpty();
}

// A question about a fact: the stages and the search answer it once they know it is a question.
bool takeAsQuestion(Core::Turn& turn, const QString&)
{
    // Marks the turn as a question and declines, so answerAt restores the answer while isQuestion
    // stays set for later stages.
    turn.state.isQuestion = true;
    return false;
}

bool answerPersonal(Core::Turn& turn, const QString& intent)
{
    // Memory answers are tried before fact answers; any other intent declines.
    if (intent == u"zapomen")
        return answerForget(turn) || forgetFacts(turn);
    if (intent.startsWith(u"otazka-"))
        return answerPersonalQuestion(turn) || answerFactQuestion(turn, intent);
    return false;
}

// Greetings and goodbyes the specified stages take for something else ("tak já jdu, čau").
bool answerFarewell(Core::Turn& turn, const QString& intent)
{
    return setAnswer(turn, sayInVoice(turn, intent), u"rozlouceni"_s);
}

const Route kRoutes[] = {
    {u"cas", Moment::First, answerTime},
    {u"datum", Moment::First, answerDate},
    {u"den-tydne", Moment::First, answerWeekday},
    {u"zitra-vcera", Moment::First, answerOtherDay},
    {u"svatek-*", Moment::First, answerCalendarRequest},
    {u"statni-svatek*", Moment::First, answerCalendarRequest},
    {u"narozeni-dnes", Moment::First, answerCalendarRequest},
    {u"dny-do", Moment::First, answerDaysUntilRequest},
    {u"pocasi-*", Moment::First, answerWeather},
    {u"destnik", Moment::First, answerWeather},
    {u"teplota", Moment::First, answerWeather},
    {u"vtip", Moment::First, answerJoke},
    {u"vtip-dalsi", Moment::First, answerJoke},
    {u"pocitani", Moment::First, answerArithmeticRequest},
    {u"procenta", Moment::First, answerPercent},
    {u"mocnina", Moment::First, answerPower},
    {u"fakt-*", Moment::First, takeAsQuestion},
    {u"bot-nalada", Moment::First, answerMood},
    {u"bot-*", Moment::First, answerFromData},
    {u"otazka-*", Moment::First, answerPersonal},
    {u"zapomen", Moment::First, answerPersonal},
    {u"rozlouceni", Moment::First, answerFarewell},
    {u"rozlouceni-zitra", Moment::First, answerFarewell},
    {u"dobrou-noc", Moment::First, answerFarewell},
    {u"krize", Moment::First, answerCrisis},
    {u"mam-se-spatne", Moment::First, answerKindly},
    {u"smutek", Moment::First, answerKindly},
    {u"samota", Moment::First, answerKindly},
    {u"vztek", Moment::First, answerKindly},
    {u"strach", Moment::First, answerKindly},
    {u"unava", Moment::First, answerKindly},
    {u"stres", Moment::First, answerKindly},
    {u"nemoc", Moment::First, answerKindly},
    {u"zal", Moment::First, answerKindly},
    {u"spatna-znamka", Moment::First, answerKindly},
    {u"ztrata-prace", Moment::First, answerKindly},
    {u"rozchod", Moment::First, answerKindly},
    {u"sikana", Moment::First, answerKindly},
    {u"rodina-problem", Moment::First, answerKindly},
    {u"hadka", Moment::First, answerKindly},
    {u"radost", Moment::First, answerGladly},
    {u"hrdost", Moment::First, answerGladly},
    {u"uleva", Moment::First, answerGladly},
    {u"zamilovanost", Moment::First, answerGladly},
    {u"mam-se-dobre", Moment::First, answerGladly},
    // Everything else only where the turn would end in a generic answer.
    {u"*", Moment::Last, answerFromData},
};

// The first matching route wins. Specific entries such as "bot-nalada" must therefore stay above
// their prefixes such as "bot-*", and the catch-all "*" must come last.
const Route* routeOf(QStringView intent)
{
    for (const Route& route : kRoutes) {
        if (route.intent.endsWith(u'*') ? intent.startsWith(route.intent.chopped(1)) : intent == route.intent)
            return &route;
    }
    return nullptr;
}

// Trouble and good news: which feeling it is matters less than whether it is trouble or joy, so
// the model is trusted when the intents of one side together are sure enough.
const QStringView kTrouble[] = {u"smutek", u"samota", u"vztek", u"strach", u"unava", u"stres", u"nemoc",
                                u"zal", u"spatna-znamka", u"ztrata-prace", u"rozchod", u"sikana",
                                u"rodina-problem", u"hadka", u"mam-se-spatne"};
const QStringView kGoodNews[] = {u"radost", u"hrdost", u"uleva", u"zamilovanost", u"mam-se-dobre"};

template <std::size_t N>
bool isOneOf(QStringView intent, const QStringView (&group)[N])
{
    return std::find(std::begin(group), std::end(group), intent) != std::end(group);
}

// Sums the likelihoods of the model's intents that belong to the group. The likelihoods are
// indexed like the model's intents.
template <std::size_t N>
float shareOf(const Knowledge::IntentModel& model, const std::vector<float>& likelihoods, const QStringView (&group)[N])
{
    float share = 0;
    for (int i = 0; i < model.count(); ++i)
        if (isOneOf(model.name(i), group))
            share += likelihoods[i];
    return share;
}

// Applies only to feeling intents: a top intent below 0.6 still counts when its whole group,
// trouble or good news, adds up to 0.6. Example: smutek 0.4, samota 0.15 and stres 0.1 give 0.65.
bool isSureOfFeeling(Core::Turn& turn, const HeardIntent& heard)
{
    const bool trouble = isOneOf(heard.name, kTrouble);
    if (!trouble && !isOneOf(heard.name, kGoodNews))
        return false;
    const Knowledge::IntentModel& model = *turn.knowledge().intents;
    const std::vector<float> likelihoods = model.likelihoods(turn.state.normalizedSentence, turn.state.rawSentence);
    return (trouble ? shareOf(model, likelihoods, kTrouble) : shareOf(model, likelihoods, kGoodNews)) >= kSureFirst;
}

bool answerAt(Core::Turn& turn, Moment moment)
{
    Core::ConversationState& s = turn.state;
    const HeardIntent heard = heardIntent(turn);
    if (heard.name.isEmpty())
        return false;
    // Below the moment's threshold, only a sure feeling group can rescue the first pass.
    if (heard.score < (moment == Moment::First ? kSureFirst : kSureLast) &&
        !(moment == Moment::First && isSureOfFeeling(turn, heard)))
        return false;
    const Route* route = routeOf(heard.name);
    // The catch-all route acts only in the last pass, while first-moment routes may act in either
    // pass.
    if (route == nullptr || (route->moment == Moment::Last && moment == Moment::First))
        return false;
    // The answer, its kind, stage and tag are saved so that a declining route leaves the state as
    // it was.
    const QString answer = s.answer;
    const Core::AnswerKind kind = s.answerKind;
    const QString stage = s.answerStage;
    const QString tag = s.answerTag;
    if (!route->answer(turn, heard.name)) {
        s.setAnswer(answer, kind);
        s.answerStage = stage;
        s.answerTag = tag;
        return false;
    }
    // Records the intent and its score in the stage, for example "understanding/cas score=0.82".
    s.answerStage = u"understanding/%1 score=%2"_s.arg(heard.name).arg(heard.score, 0, 'f', 2);
    s.skipRepeatCount = true;
    return true;
}

} // namespace

// Classifies at most once per turn and stores the guess and the runner-up on the turn for later
// calls and crisisLikelihood. No model, an empty model, or a negative intent index gives an empty
// name.
HeardIntent heardIntent(Core::Turn& turn)
{
    const Knowledge::IntentModel* model = turn.knowledge().intents.get();
    if (model == nullptr || model->isEmpty())
        return {};
    if (!turn.intentRead) {
        const Knowledge::IntentGuess guess = model->classify(turn.state.normalizedSentence, turn.state.rawSentence);
        turn.intent = guess.intent;
        turn.intentScore = guess.confidence;
        turn.runnerUpIntent = guess.runnerUp;
        turn.runnerUpScore = guess.runnerUpConfidence;
        turn.intentRead = true;
    }
    if (turn.intent < 0)
        return {};
    return {model->name(turn.intent), turn.intentScore};
}

bool answerAsBot(Core::Turn& turn, const QString& botIntent)
{
    return botIntent == u"bot-nalada" ? setAnswer(turn, say(turn, u"moje-nalada"), u"nalada"_s)
                                      : answerFromData(turn, botIntent);
}

// Takes the crisis confidence whether crisis was the top guess or the runner-up, and 0 otherwise.
float crisisLikelihood(Core::Turn& turn)
{
    const HeardIntent heard = heardIntent(turn);
    if (heard.name.isEmpty())
        return 0;
    const Knowledge::IntentModel& model = *turn.knowledge().intents;
    if (heard.name == u"krize")
        return heard.score;
    if (turn.runnerUpIntent >= 0 && model.name(turn.runnerUpIntent) == u"krize")
        return turn.runnerUpScore;
    return 0;
}

// "jak zrušit…", "kam darovat…", "poradíš…": a request for know-how, not a cry for help, unless
// some crisis cue says otherwise.
bool askingHowTo(const Core::Turn& turn)
{
    static const QStringList openers{u"jak"_s, u"kam"_s, u"kde"_s, u"kolik"_s, u"doporucis"_s, u"doporuc"_s,
                                     u"poradis"_s, u"poradte"_s, u"poradite"_s, u"da"_s};
    const QStringList words = foldedWordsOf(turn.state);
    // Any positive cue score rules out the how-to reading at once.
    if (words.isEmpty() || crisisScore(turn, words) > 0)
        return false;
    // Needs an opener anywhere, plus either a question or an opener as the first word.
    return std::any_of(words.begin(), words.end(), [](const QString& word) { return openers.contains(word); }) &&
           (turn.state.isQuestion || openers.contains(words.first()));
}

bool answerLikelyCrisis(Core::Turn& turn)
{
    if (!turn.state.understanding)
        return false;
    // A hint of self-harm is answered even when the model is only half sure: a needless word of
    // care costs little, a missed one a lot.
    const float crisis = crisisLikelihood(turn);
    // Declines below 0.3. Between 0.3 and 0.6 it also declines for a how-to request. From 0.6 on
    // the crisis answer is tried regardless.
    if (crisis < kCrisisLikely || (crisis < kSureFirst && askingHowTo(turn)) || !answerCrisis(turn, u"krize"_s))
        return false;
    turn.state.answerStage = u"understanding/krize score=%1"_s.arg(crisis, 0, 'f', 2);
    turn.state.skipRepeatCount = true;
    return true;
}

Core::Outcome answerIntentFirst(Core::Turn& turn)
{
    // Both passes do nothing while understanding is off.
    if (!turn.state.understanding)
        return Core::Outcome::Continue;
    return answerAt(turn, Moment::First) ? Core::Outcome::Done : Core::Outcome::Continue;
}

bool answerIntentLast(Core::Turn& turn)
{
    return turn.state.understanding && answerAt(turn, Moment::Last);
}

} // namespace Understanding
