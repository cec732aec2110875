#pragma once

#include "core/Turn.h"

#include <span>

namespace Conversation {

/// When a stage of the turn runs. The outcomes the stages before it returned decide the last two.
enum class RunsWhen {
    Always,
    WithGrammarCheck, // only while the grammar check of the menu is on
    ForStatements,
    ForQuestions,
    WhileUnanswered,  // only while the answer line is empty
    UntilAnswered,    // not once a stage said Answered or more
    UntilSettled,     // not once a stage said Settled or more
};

/// One row of the turn's table of stages.
struct Stage
{
    QString name; // what --diagnostics calls an answer this stage gives
    Core::Outcome (*run)(Core::Turn&);
    RunsWhen when;
};

/// The stages from the raw input line to the answer, in the order they run.
std::span<const Stage> answeringStages();

/// Runs the stages of the table; a stage that says Done ends the search for an answer.
void runAnsweringStages(Core::Turn& turn);
/// The same over any table of stages.
void runStages(Core::Turn& turn, std::span<const Stage> stages);

} // namespace Conversation
