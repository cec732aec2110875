/*
 * Asks the encyclopedia or the statement templates about the given words. The work is done on a
 * copy of the turn's state with the answer cleared, through a side Turn bound to that copy, and
 * the function returns what they left there.
 */
#include "Consult.h"

#include "Encyclopedia.h"
#include "SentenceTemplates.h"

namespace Knowledge {

Reply consult(Core::Turn& turn, const Core::WordSlots& words, bool question)
{
    Core::ConversationState scratch = turn.state;
    scratch.words = words;
    scratch.isQuestion = question;
    scratch.clearAnswer();
    scratch.answerTag.clear();
    Core::Turn aside(turn.session, turn.services, scratch);
    if (question)
        answerQuestion(aside);
    else
        matchStatementTemplates(aside);
    return {scratch.answer, scratch.answerKind, scratch.answerTag, scratch.answerTagHasSuffix, scratch.skipRepeatCount};
}

} // namespace Knowledge
