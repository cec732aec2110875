#pragma once

#include "core/Services.h"
#include "core/Session.h"

namespace Conversation {

/// How a turn leaves the program.
enum class TurnEnd {
    Continue,       // the window takes the next sentence
    EndAfterTurn,   // an exit phrase: the program ends, nothing more is saved
    EndAtOnce,      // boredom or a launch that closes us: no closing steps at all
    CloseWindow,    // the fourth repetition: the main window's closing path, then the end
    Reregister,     // a data file ended too early: the questionnaire takes over
};

/// One whole turn, from the submitted input line to the unlocked window.
/// `session.state.inputText` holds the input line as submitted.
TurnEnd runTurn(Core::Session& session, Core::Services& services);

} // namespace Conversation
