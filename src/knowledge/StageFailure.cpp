#include "StageFailure.h"

#include <new>

using namespace Qt::Literals::StringLiterals;

namespace Knowledge {

namespace {

void report(Engine::Turn& turn, const Engine::TurnFailure& failure)
{
    using Engine::FailureKind;
    Engine::Frontend& frontend = turn.services.frontend;
    const QString message =
        u"Nemohl být otevřen soubor:'"_s + turn.appDir() + turn.state.currentDataFile + u"'. Ujistěte se, že existuje!!"_s;
    switch (failure.kind()) {
    case FailureKind::DivisionByZero:
        return;
    case FailureKind::FileNotFound:
        turn.state.answer = message;
        return;
    case FailureKind::BadFileName:
    case FailureKind::PastEndOfFile:
    case FailureKind::PathNotFound:
        frontend.messageBox(message, {}, Engine::Buttons::Ok);
        return;
    case FailureKind::Other:
        break;
    }
    frontend.messageBox(u"Vyskytla se nepředpokládaná chyba,"_s + failure.description(), {}, Engine::Buttons::Ok);
}

} // namespace

void runGuarded(Engine::Turn& turn, const std::function<void()>& stage)
{
    try {
        stage();
    } catch (const Engine::TurnFailure& failure) {
        report(turn, failure);
    } catch (const std::bad_alloc&) {
        report(turn, Engine::TurnFailure(Engine::FailureKind::Other, u"nedostatek paměti"_s));
    } catch (const std::exception&) {
        report(turn, Engine::TurnFailure(Engine::FailureKind::Other, u"vnitřní chyba programu"_s));
    }
}

} // namespace Knowledge
