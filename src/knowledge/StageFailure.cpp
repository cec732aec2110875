#include "StageFailure.h"

using namespace Qt::Literals::StringLiterals;

namespace Knowledge {

namespace {

void report(Engine::Turn& turn, const Engine::TurnFailure& failure)
{
    using Engine::FailureKind;
    Engine::Frontend& frontend = turn.services.frontend;
    const QString message =
        u"Nemohl být otevřen soubor:'"_s + turn.appDir() + turn.state.currentDataFile + u"'. Ujistěte se, že existuje!!"_s;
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
    } catch (const std::exception& failure) {
        report(turn, Engine::TurnFailure(Engine::FailureKind::Other, QString::fromLocal8Bit(failure.what())));
    }
}

} // namespace Knowledge
