/*
 * Runs one turn, from the submitted line to the unlocked window. startTurn locks the front end,
 * clears the previous turn's words and answer, stamps the time and date and lowercases the input.
 * The answering stages then try to fill the answer. For an exit phrase runTurn shows the farewell.
 * Otherwise it classifies the answer, including the repetition count, and fills an empty answer
 * with a key-mashing rebuke, the understanding layer, small talk or the fallback. After
 * presentation, finishTurn keeps this turn's sentence and answer for the next turn, and unlock
 * clears the mood impulses. The TurnEnd returned tells the caller whether to continue, end or
 * re-register.
 */
#include "TurnPipeline.h"

#include "InputPreparation.h"
#include "Presentation.h"
#include "QuickCommands.h"
#include "Repetition.h"
#include "SmallTalk.h"
#include "Stages.h"
#include "core/Turn.h"
#include "core/TurnFailure.h"
#include "personality/MoodModel.h"
#include "core/Platform.h"
#include "understanding/Understanding.h"

#include <array>


using namespace Qt::Literals::StringLiterals;

namespace Conversation {

namespace {

// Indexed by dayOfWeek() % 7 + 1. Qt numbers Monday 1 to Sunday 7, so Sunday maps to 1 ("neděle"),
// Monday to 2 and Saturday to 7; slot 0 is never used.
const std::array<QString, 8> kDayNames{QString(),   u"neděle"_s,  u"pondělí"_s, u"úterý"_s, u"středa"_s,
                                       u"čtvrtek"_s, u"pátek"_s, u"sobota"_s};

// The decimal digits of `value`, at least `width` of them (leading zeros); a negative value
// (only a year can be one) gets its sign and no padding.
char16_t* writeNumber(char16_t* out, qint64 value, int width = 1)
{
    if (value < 0) {
        *out++ = u'-';
        value = -value;
        width = 1;
    }
    // Twenty slots hold the 19 digits of the largest qint64. Digits come out last first and are
    // copied reversed after the zero padding: 7 with width 2 writes "07", and 2024 with width 1
    // writes "2024".
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = count; pad < width; ++pad)
        *out++ = u'0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

void readKnowledgeLevel(Core::ConversationState& s)
{
    // A positive level from the knowledge menu replaces the stored level. Otherwise the previous
    // level stays, and a level still 0 becomes 1.
    if (const int level = Core::knowledgeItemLevel(s.menus.knowledge); level > 0)
        s.knowledgeLevel = level;
    if (s.knowledgeLevel == 0)
        s.knowledgeLevel = 1;
}

void startTurn(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    Core::Services& svc = turn.services;
    svc.frontend.setLocked(true);
    for (QString& word : s.words)
        word.clear(); // cheaper than assigning an empty string to every slot
    for (QString& word : s.typedWords)
        word.clear();
    s.answerTag.clear();
    s.answerTagHasSuffix = false;
    s.verbatimTexts.clear();
    Personality::startTurnMood(s);
    // An empty submission becomes "..." so that every later stage has some text.
    if (s.inputText.isEmpty())
        s.inputText = u"..."_s;
    readKnowledgeLevel(s);
    // rawSentence keeps the input as typed, case included; only inputText is lowercased, at the
    // end of startTurn. A question is just a sentence ending in '?'.
    s.rawSentence = s.inputText;
    s.isQuestion = s.rawSentence.endsWith(u'?');
    svc.frontend.showMood(s.moodLabel);
    svc.frontend.scrollHistory(s.rawSentence, s.menus.animations);
    s.runningStage.clear();
    s.clearAnswer();

    const QDateTime now = svc.clock.now();
    // "H:mm:ss" and "d.M.yyyy" written by hand: the format parser, and even the number
    // conversions, cost more than the rest of the turn's start.
    const QTime time = now.time();
    const QDate date = now.date();
    char16_t text[48];
    char16_t* end = writeNumber(text, time.hour());
    *end++ = u':';
    end = writeNumber(end, time.minute(), 2);
    *end++ = u':';
    end = writeNumber(end, time.second(), 2);
    s.currentTime = QString::fromUtf16(text, end - text);
    end = writeNumber(text, date.day());
    *end++ = u'.';
    end = writeNumber(end, date.month());
    *end++ = u'.';
    end = writeNumber(end, date.year());
    s.currentDate = QString::fromUtf16(text, end - text);
    s.dayName = kDayNames[date.dayOfWeek() % 7 + 1];
    // dayOfMonth and monthOfYear are always two digits (day 5 gives "05"), while currentDate is
    // not padded.
    s.dayOfMonth = QString::fromUtf16(text, writeNumber(text, date.day(), 2) - text);
    s.monthOfYear = QString::fromUtf16(text, writeNumber(text, date.month(), 2) - text);
    Personality::readNatureFromMenu(s);
    s.inputText = lowerCased(s.inputText);
    // Each gentle turn counts one down. A gentle turn is also serious, which later skips the
    // boredom check and the remark.
    if (s.gentleTurnsLeft > 0) {
        --s.gentleTurnsLeft;
        turn.gentle = true;
        turn.serious = true;
    }
}

// Classifies the answer the stages left; true when the repetition step ended the program.
bool classifyAnswer(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // A don't-know answer is tagged "nevim", may be replaced by the understanding layer, and never
    // counts as a repetition.
    if (s.answerKind == Core::AnswerKind::DontKnow) {
        s.answerTag = u"nevim"_s;
        if (s.understanding) {
            s.runningStage = u"understanding"_s;
            Understanding::answerLast(turn);
        }
        return false;
    }
    // A quick command's answer never counts as a repetition, whichever command gave it.
    if (s.answerKind == Core::AnswerKind::QuickCommand)
        return false;
    // A Thinking answer shows the "Chyba PMS" box and then goes on through the checks below like
    // any other answer.
    if (s.answerKind == Core::AnswerKind::Thinking)
        turn.services.frontend.messageBox(u"Chyba PMS"_s, {}, Core::Buttons::Ok);
    // A compliment lowers impulse B by 2. A super compliment lowers it by 5 and sets impulse A to
    // -2.
    if (s.answerTag == u"kompliment") {
        s.moodImpulseB -= Core::Decimal4::fromInt(2);
    } else if (s.answerTag == u"superkompliment") {
        s.moodImpulseB -= Core::Decimal4::fromInt(5);
        s.moodImpulseA = Core::Decimal4::fromInt(-2);
    }
    // An apology never counts as a repetition. Icons come back here only while pranks are allowed.
    if (s.answerTag == u"omluva") {
        if (s.pranksAllowed && s.desktopIconsHidden) {
            turn.services.platform.setDesktopIcons(false);
            s.desktopIconsHidden = false;
            s.answer += u" A tady máš ty ikony, no."_s;
        }
        s.moodImpulseB -= Core::Decimal4::fromInt(3);
        s.moodImpulseA = Core::Decimal4::fromInt(-1);
        return false;
    }
    if (isExemptFromRepetition(s.answerTag))
        return false;
    // skipRepeatCount spares one turn only: it is reset here whether it or the gentle flag caused
    // the skip.
    if (s.skipRepeatCount || turn.gentle) {
        s.skipRepeatCount = false;
        return false;
    }
    s.runningStage = u"repetition"_s;
    return runRepetitionStep(turn);
}

void finishTurn(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // Saved once the answer is final, so the next turn's stages compare against it.
    // previousAnswerWasQuestion only checks for a trailing '?' in the answer.
    s.previousSentence = s.rawSentence;
    s.previousWasQuestion = s.isQuestion;
    s.previousAnswerTag = s.answerTag;
    s.previousAnswer = s.answer;
    s.previousAnswerWasQuestion = s.answer.endsWith(u'?');
}

void unlock(Core::Turn& turn)
{
    turn.services.frontend.setLocked(false);
    // The impulses return to their default values at every unlock, so they act on one turn only.
    turn.state.moodImpulseA = {};
    turn.state.moodImpulseB = {};
}

// A transcript that cannot be written is reported like any failure of the turn.
void writeTurnToTranscript(Core::Turn& turn)
{
    const QString error = Core::writeTranscriptTurn(turn.session, turn.state.rawSentence, turn.state.answer);
    if (!error.isEmpty())
        Core::reportFailure(turn, Core::TurnFailure(Core::FailureKind::Other, error));
}

} // namespace

TurnEnd runTurn(Core::Session& session, Core::Services& services)
{
    Core::Turn turn(session, services);
    Core::ConversationState& s = session.state;
    startTurn(turn);

    try {
        const auto answer = [&turn] {
            runAnsweringStages(turn);
            if (turn.gentle)
                Understanding::keepGentle(turn);
        };
        if (Core::runReportingFailures(turn, answer)) {
            unlock(turn); // the impulses must not leak into the first turn after re-registration
            return TurnEnd::Reregister;
        }
    } catch (const ProgramEndsAtOnce&) {
        services.frontend.setLocked(false);
        return TurnEnd::EndAtOnce;
    }

    // An exit phrase skips the whole answering chain below; the turn ends with the farewell box
    // and the transcript end.
    if (isExitPhrase(s.normalizedSentence)) {
        sayFarewell(turn);
        if (const QString error = Core::writeTranscriptEnd(session, services.clock.now()); !error.isEmpty())
            Core::reportFailure(turn, Core::TurnFailure(Core::FailureKind::Other, error));
        turn.programEnd = true;
    } else {
        if (s.answer.isEmpty()) {
            // The fallback draw is taken only when the stages left nothing. Otherwise the answer
            // is classified, and when the repetition step ends the program, CloseWindow is
            // returned at once.
            turn.fallbackDraw = services.random.draw(5);
        } else if (classifyAnswer(turn)) {
            return TurnEnd::CloseWindow;
        }
        // Each step from here on runs only while the answer is empty, so the first of key mashing,
        // understanding, small talk and fallback that answers wins. Key mashing is never rebuked
        // in a gentle turn.
        if (s.answer.isEmpty() && !turn.gentle && isKeyMashing(s)) {
            s.runningStage = u"nonsense"_s;
            rebukeNonsense(s);
        }
        if (s.answer.isEmpty() && s.understanding) { // the layer before the generic answers
            s.runningStage = u"understanding"_s;
            Understanding::answerLast(turn);
        }
        if (s.answer.isEmpty()) {
            s.runningStage = u"smalltalk"_s;
            if (!answerSmallTalk(turn)) {
                s.runningStage = u"fallback"_s;
                answerFallback(turn);
            }
        }
        s.runningStage.clear();
        Personality::settleMood(s, services.random);
        services.frontend.clearInput();
        // The transcript receives the answer as it is before the birthday wish and the remark are
        // added.
        writeTurnToTranscript(turn);
        addBirthdayWish(s);
        // Serious turns, gentle ones included, never end in boredom and never get a remark.
        if (!turn.serious && boredomEnds(turn))
            return TurnEnd::EndAtOnce;
        if (!turn.serious)
            addRemark(turn);
        services.frontend.layoutHistory(false);
        services.frontend.setAnswerVisible(true);
        presentAnswer(turn);
    }

    // Input stays blocked for the front end's pause of 10 and is then released.
    if (turn.inputBlockRequest) { // the input-blocking prank
        services.platform.blockInput(true);
        services.frontend.pause(10, true);
        services.platform.blockInput(false);
    }

    services.frontend.layoutHistory(true);
    services.frontend.setAnswerVisible(true);
    s.moodValue = Personality::moodValueOf(s);
    finishTurn(turn);
    // An exit phrase returns before finishMood, the diagnostics and the mood display.
    if (turn.programEnd) {
        unlock(turn);
        return TurnEnd::EndAfterTurn;
    }
    Personality::finishMood(s);
    services.frontend.showDiagnostics(s.answerTag, s.moodNumbersText());
    services.frontend.showMood(s.moodLabel);
    unlock(turn);
    return TurnEnd::Continue;
}

} // namespace Conversation
