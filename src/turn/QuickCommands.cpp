/*
 * Runs four quick commands in a fixed order on the turn's input text: opening a web address,
 * launching a program, computing a one-operator sum and switching the input mask. Each command
 * reads the same inputText on its own and may call setAnswer and set answerTag on the shared
 * state, in that order. A launch can throw TurnFailure when the platform cannot start a program,
 * or ProgramEndsAtOnce when a list entry asks for that. Either one stops the remaining commands.
 * Otherwise the stage always returns Continue, so later stages still run.
 */
#include "QuickCommands.h"

#include "core/Arithmetic.h"
#include "core/TurnFailure.h"
#include "core/Platform.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace Conversation {

namespace {

// Only a web address reaches the system's handler: a text that would read as a local file,
// a script or another scheme is never handed on.
QString webAddress(const QString& text)
{
    const QUrl url(text.startsWith(u"www") ? u"http://"_s + text : text, QUrl::StrictMode);
    // An empty host rejects texts such as "http:abc", which parse as a scheme followed by a path.
    if (!url.isValid() || url.host().isEmpty())
        return {};
    // Schemes such as file or javascript are refused here even when the text parses.
    if (url.scheme() != u"http" && url.scheme() != u"https")
        return {};
    // FullyEncoded percent-encodes whatever needs it, so the handler gets a single encoded form.
    return url.toString(QUrl::FullyEncoded);
}

void openWebAddress(Core::Turn& turn)
{
    const QString& t = turn.state.inputText;
    if (!t.startsWith(u"http") && !t.startsWith(u"www"))
        return;
    bool dotNearEnd = false;
    for (qsizetype back = 3; back <= 5; ++back)
        if (t.size() >= back && t[t.size() - back] == u'.')
            dotNearEnd = true;
    if (!dotNearEnd)
        return;
    // Even a text of the right shape is opened only if webAddress accepts it; otherwise nothing is
    // said or opened.
    const QString address = webAddress(t);
    if (!address.isEmpty())
        turn.services.platform.openDocument(address);
}

::Core::ProgramWindow windowOf(int style)
{
    // Style 2 is minimised and 3 is maximised; any other value, including an unexpected one, gives
    // a normal window.
    switch (style) {
    case 2:
        return ::Core::ProgramWindow::Minimised;
    case 3:
        return ::Core::ProgramWindow::Maximised;
    default:
        return ::Core::ProgramWindow::Normal;
    }
}

// The whole name is the program: it is never split into arguments nor given to a shell.
void start(Core::Turn& turn, const QString& program, ::Core::ProgramWindow window)
{
    if (!turn.services.platform.startProgram(program, window))
        throw Core::TurnFailure(Core::FailureKind::FileNotFound, program);
}

void launchProgram(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // The prefix ends with a blank, and the name is everything after it, which may be empty.
    const QString prefix = u"spusť "_s;
    if (!s.inputText.startsWith(prefix))
        return;
    // The flag, the data file name and the cleared folder are set before any program is started.
    s.launchInProgress = true;
    const QString name = s.inputText.mid(prefix.size());
    s.currentDataFile = name;
    s.currentDataFolder.clear();

    bool listed = false;
    // Every entry whose lower-cased item name or designation equals the name is started, not just
    // the first one. The name is compared exactly as it was typed.
    for (const Core::ProgramEntry& entry : s.programs.entries) {
        if (entry.itemName.toLower() != name && entry.designation.toLower() != name)
            continue;
        listed = true;
        start(turn, entry.programPath, windowOf(entry.windowStyle));
        // Throwing right after this start means later matching entries are not started and no
        // answer is set.
        if (entry.closeFirst == 1)
            throw ProgramEndsAtOnce{};
    }
    // Said only when a program of the list really started; a later stage may still answer.
    if (listed) {
        s.setAnswer(u"Spouštím, jak si přeješ."_s, Core::AnswerKind::QuickCommand);
        s.answerTag = u"spusteno"_s;
    }
    if (!listed) {
        // The test is a plain suffix with no dot required, so "notepad.exe" and "telecom" both
        // qualify and are started maximised.
        if (name.endsWith(u"exe") || name.endsWith(u"com")) {
            start(turn, name, ::Core::ProgramWindow::Maximised);
            s.setAnswer(u"Spuštěn."_s, Core::AnswerKind::QuickCommand);
        } else {
            s.setAnswer(u"Soubor musí být typu exe nebo com."_s, Core::AnswerKind::QuickCommand);
            s.answerTag = u"musibytexe"_s;
        }
    }
    s.launchInProgress = false;
}

void answerArithmetic(Core::ConversationState& s)
{
    const QString& t = s.inputText;
    const QString question = u"kolik je "_s;
    // "kolik je 2+3?" gives the expression "2+3". A text without that frame is tried whole, so
    // "2+3" alone works too.
    QString expression = t.startsWith(question) && t.endsWith(u'?')
                             ? t.mid(question.size(), t.size() - question.size() - 1)
                             : t;
    // A decimal comma is accepted: "1,5*2" becomes "1.5*2".
    expression.replace(u',', u'.');
    // A text that isArithmetic rejects leaves the answer and the tag as they were.
    if (!Core::isArithmetic(expression))
        return;
    const Core::Calculation result = Core::calculate(expression);
    switch (result.kind) {
    case Core::Calculation::Kind::NoOperator:
        s.setAnswer(u"Neuškodilo by zadat dvě čísla."_s, Core::AnswerKind::QuickCommand);
        s.answerTag = u"dvemistojedn"_s;
        return;
    case Core::Calculation::Kind::ManyOperators:
        s.setAnswer(u"Sorry, ale zvládám jen jeden operátor."_s, Core::AnswerKind::QuickCommand);
        s.answerTag = u"jenjedenop"_s;
        return;
    // Unlike the other refusals, this one sets no tag, so answerTag keeps whatever it held before.
    case Core::Calculation::Kind::DivisionByZero:
        s.setAnswer(u"Sorry, ale nulou dělit jaksi nejde."_s, Core::AnswerKind::QuickCommand);
        return;
    case Core::Calculation::Kind::Number:
        break;
    }
    // An empty result text is taken to mean the number is too large to show.
    const QString text = Core::resultText(result.value);
    s.setAnswer(text.isEmpty() ? u"Ne, s tak velkýma číslama nepočítám, tečka."_s : text, Core::AnswerKind::QuickCommand);
    s.answerTag = u"vysledek"_s;
}

// Two exact phrases switch the mask: the second one is the first with "ne" appended. The state
// flag and the frontend mask always change together.
void switchInputMask(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (s.inputText == u"zrcadlovyklicekmodrehobuk") {
        // Asking for the current setting only answers a refusal and leaves the frontend untouched.
        if (s.inputMasked) {
            s.setAnswer(u"Cheat už je zapnut."_s, Core::AnswerKind::QuickCommand);
            s.answerTag = u"cheatnelzeact"_s;
            return;
        }
        s.inputMasked = true;
        turn.services.frontend.setInputMask(true);
        s.setAnswer(u"Cheat aktivován. Užij si to :-D"_s, Core::AnswerKind::QuickCommand);
        s.answerTag = u"cheatact"_s;
    } else if (s.inputText == u"zrcadlovyklicekmodrehobukne") {
        if (!s.inputMasked) {
            s.setAnswer(u"Cheat není zapnut."_s, Core::AnswerKind::QuickCommand);
            s.answerTag = u"cheatnelzedeact"_s;
            return;
        }
        s.inputMasked = false;
        turn.services.frontend.setInputMask(false);
        s.setAnswer(u"Cheat deaktivován."_s, Core::AnswerKind::QuickCommand);
        s.answerTag = u"cheatdeact"_s;
    }
}

} // namespace

Core::Outcome runQuickCommands(Core::Turn& turn)
{
    // The order matters: each later command may set its answer after an earlier one.
    openWebAddress(turn);
    launchProgram(turn);
    answerArithmetic(turn.state);
    switchInputMask(turn);
    return Core::Outcome::Continue;
}

} // namespace Conversation
