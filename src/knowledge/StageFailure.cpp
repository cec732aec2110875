/*
 * Runs one knowledge stage and turns whatever it throws into the turn's failure messages, after
 * which the stage simply ends. runGuarded passes turn failures on as they are and wraps
 * out-of-memory and other standard exceptions as failures of the Other kind; report then picks how
 * to show each kind.
 */
#include "StageFailure.h"

#include <new>

using namespace Qt::Literals::StringLiterals;

namespace Knowledge {

namespace {

void report(Core::Turn& turn, const Core::TurnFailure& failure)
{
    using Core::FailureKind;
    Core::Frontend& frontend = turn.services.frontend;
    const QString message =
        u"Nemohl být otevřen soubor:'"_s + turn.currentDataPath() + u"'. Ujistěte se, že existuje!!"_s;
    // The file message goes into the verbatim texts for every kind, even the silent division by
    // zero and the Other kind, whose box shows a different text.
    turn.state.verbatimTexts.append(message);
    switch (failure.kind()) {
    case FailureKind::DivisionByZero:
        return;
    case FailureKind::FileNotFound:
        turn.state.answer = message;
        return;
    case FailureKind::BadFileName:
    case FailureKind::PastEndOfFile:
    case FailureKind::PathNotFound:
        frontend.messageBox(message, {}, Core::Buttons::Ok);
        return;
    case FailureKind::Other:
        break;
    }
    frontend.messageBox(u"Vyskytla se nepředpokládaná chyba,"_s + failure.description(), {}, Core::Buttons::Ok);
}

} // namespace

void runGuarded(Core::Turn& turn, const std::function<void()>& stage)
{
    try {
        stage();
    } catch (const Core::TurnFailure& failure) {
        report(turn, failure);
    } catch (const std::bad_alloc&) {
        report(turn, Core::TurnFailure(Core::FailureKind::Other, u"nedostatek paměti"_s));
    } catch (const std::exception&) {
        report(turn, Core::TurnFailure(Core::FailureKind::Other, u"vnitřní chyba programu"_s));
    }
}

} // namespace Knowledge
