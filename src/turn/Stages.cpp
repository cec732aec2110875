#include "Stages.h"

#include "InputPreparation.h"
#include "QuickCommands.h"
#include "knowledge/Encyclopedia.h"
#include "knowledge/FactSearch.h"
#include "knowledge/SentenceTemplates.h"
#include "personality/Calendar.h"
#include "personality/Criticism.h"
#include "personality/Insults.h"
#include "personality/Memory.h"
#include "skills/BasicSentences.h"
#include "skills/Greetings.h"
#include "teaching/GrammarCheck.h"
#include "understanding/Understanding.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Conversation {

namespace {

using enum RunsWhen;

// The order of a turn. Every stage may write the answer and its tag; a later stage may replace
// an earlier one's answer. What a stage returns only decides which of the later ones run.
const Stage kStages[] = {
    {u"quick"_s, runQuickCommands, Always},            // web address, launch, arithmetic, input mask
    {u"preparation"_s, prepareInput, Always},          // the word tables of the sentence
    {u"grammar"_s, Teaching::checkGrammar, WithGrammarCheck},
    {u"laughter"_s, foldLaughter, Always},
    {u"understanding"_s, Understanding::answerFirst, Always}, // a crisis is heard even with the layer off
    {u"facts"_s, Knowledge::answerFactsFirst, WhileUnanswered}, // with the layer on: who wrote, when born, …
    {u"basic"_s, Skills::answerBasicSentence, Always}, // Settled when a row answered
    {u"insults"_s, Personality::answerInsultPhrase, ForStatements}, // Done after an insult phrase
    {u"greetings"_s, Skills::answerGreeting, Always},
    {u"criticism"_s, Personality::criticiseStatement, ForStatements}, // Answered when any answer stands
    {u"criticism"_s, Personality::criticiseQuestion, ForQuestions},   // the same
    {u"calendar"_s, Personality::answerCalendar, WhileUnanswered},    // Done after a calendar answer
    {u"rewrites"_s, applyCanonicalRewrites, Always},
    {u"encyclopedia"_s, Knowledge::answerQuestion, ForQuestions},
    {u"templates"_s, Knowledge::matchStatementTemplates, ForStatements},
    {u"memory"_s, Personality::memoriseStatement, UntilSettled}, // Done after some answers
    {u"recall"_s, Personality::recallStatement, UntilAnswered},
};

bool runs(RunsWhen when, const Core::ConversationState& s, Core::Outcome reached)
{
    switch (when) {
    case Always:
        return true;
    case WithGrammarCheck:
        return s.menus.grammarCheck;
    case ForStatements:
        return !s.isQuestion;
    case ForQuestions:
        return s.isQuestion;
    case WhileUnanswered:
        return s.answer.isEmpty();
    case UntilAnswered:
        return reached < Core::Outcome::Answered;
    case UntilSettled:
        return reached < Core::Outcome::Settled;
    }
    return false;
}

} // namespace

std::span<const Stage> answeringStages()
{
    return kStages;
}

void runAnsweringStages(Core::Turn& turn)
{
    runStages(turn, kStages);
}

void runStages(Core::Turn& turn, std::span<const Stage> stages)
{
    Core::ConversationState& s = turn.state;
    Core::Outcome reached = Core::Outcome::Continue;
    for (const Stage& stage : stages) {
        if (!runs(stage.when, s, reached))
            continue;
        s.runningStage = stage.name;
        reached = std::max(reached, stage.run(turn));
        if (reached == Core::Outcome::Done)
            break;
    }
    s.runningStage.clear();
}

} // namespace Conversation
