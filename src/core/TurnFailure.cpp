/*
 * Turns a failure thrown during a turn into what the user sees. runReportingFailures catches
 * TurnFailure, out-of-memory and other standard exceptions and hands each one to reportFailure.
 * reportFailure builds the file message from the state, records it among the verbatim texts and
 * ends any launch. It then answers according to the kind: with the message as the answer, with a
 * box, or with nothing.
 */
#include "TurnFailure.h"

#include "Turn.h"

#include <new>

using namespace Qt::Literals::StringLiterals;

namespace Core {

QString fileMessage(const QString& path)
{
    return u"Nemohl být otevřen soubor:'"_s + path + u"'. Ujistěte se, že existuje!!"_s;
}

bool reportFailure(Turn& turn, const TurnFailure& failure)
{
    ConversationState& s = turn.state;
    Frontend& frontend = turn.services.frontend;
    // During a launch the file is the program the user named.
    const bool launch = s.launchInProgress;
    // During a launch the recorded file name is used as it is; otherwise its folder is joined on.
    const QString message = fileMessage(launch ? s.currentDataFile : turn.currentDataPath());
    s.verbatimTexts.append(message);
    s.launchInProgress = false;
    switch (failure.kind()) {
    case FailureKind::DivisionByZero:
        return false;
    case FailureKind::FileNotFound:
        s.setAnswer(message, launch ? AnswerKind::QuickCommand : AnswerKind::FileError);
        return false;
    case FailureKind::PastEndOfFile:
        frontend.messageBox(message, {}, Buttons::Ok);
        // Only this case can return true, and only when no launch was running.
        return !launch;
    case FailureKind::BadFileName:
    case FailureKind::PathNotFound:
        frontend.messageBox(message, {}, Buttons::Ok);
        return false;
    case FailureKind::Other:
        break;
    }
    frontend.messageBox(u"Vyskytla se nepředpokládaná chyba,"_s + failure.description(), {}, Buttons::Ok);
    return false;
}

bool runReportingFailures(Turn& turn, const std::function<void()>& body)
{
    try {
        body();
    } catch (const TurnFailure& failure) {
        return reportFailure(turn, failure);
    } catch (const std::bad_alloc&) {
        return reportFailure(turn, TurnFailure(FailureKind::Other, u"nedostatek paměti"_s));
    } catch (const std::exception&) {
        return reportFailure(turn, TurnFailure(FailureKind::Other, u"vnitřní chyba programu"_s));
    }
    return false;
}

} // namespace Core
