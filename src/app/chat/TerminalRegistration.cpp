/*
 * Runs the registration questionnaire as terminal prompts. Each question shows the stored or
 * derived value in brackets, and an empty reply keeps it. registerInTerminal asks for the name,
 * birth date, salutation, sex, bot name and bot salutation. checkRegistration then vets the form,
 * and a failed check asks the questions again with the earlier answers as proposals. An end of
 * input at any prompt returns false before anything is written. Once the form passes, it is
 * written and a yes/no box offers a program shortcut.
 */
#include "TerminalRegistration.h"

#include "TerminalFrontend.h"

#include "turn/Registration.h"

#include <cstdio>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

void prompt(const QString& text)
{
    TerminalFrontend::print(text);
}

// One answer; an empty line keeps the proposal shown in brackets.
std::optional<QString> ask(const QString& question, const QString& proposal)
{
    prompt(question + u" ["_s + proposal + u"] "_s);
    const std::optional<QString> line = TerminalFrontend::readLine();
    if (!line)
        return std::nullopt;
    // Only an empty line takes the proposal; a line of spaces is kept as typed and handled by the
    // caller.
    return line->isEmpty() ? proposal : *line;
}

// A name as the questionnaire's field leaves it: no blank at its end, capitalised.
std::optional<QString> askName(TerminalFrontend& frontend, const QString& question, const QString& proposal)
{
    std::optional<QString> name = ask(question, proposal);
    if (!name)
        return std::nullopt;
    // All trailing blanks are removed, and the box is shown once per answer, however many blanks
    // there were.
    if (name->endsWith(u' ')) {
        while (name->endsWith(u' '))
            name->chop(1);
        frontend.messageBox(Conversation::blankInNameMessage(), Conversation::blankInNameTitle(), Core::Buttons::Ok);
    }
    return Conversation::capitaliseName(*name);
}

} // namespace

bool registerInTerminal(TerminalFrontend& frontend, Core::SettingsStore& settings, Core::Platform& platform,
                        const QString& appDir)
{
    Conversation::RegistrationForm form = Conversation::storedRegistration(settings);
    while (true) {
        const auto name = askName(frontend, u"Křestní jméno nebo přezdívka  :"_s, form.name);
        if (!name)
            return false;
        // The salutation is derived again only when the name changed. A salutation edited in an
        // earlier round therefore survives when the name is kept.
        if (*name != form.name)
            form.salutation = Conversation::deriveVocative(*name, false).vocative;
        form.name = *name;
        const auto birthDate = ask(u"Datum Narození  :"_s, form.birthDate);
        // Each later question is asked only if the one before got an answer. A single end of input
        // skips the rest, so the one check on sex covers all three, and birthDate and salutation
        // can then be dereferenced.
        const auto salutation = birthDate ? ask(u"Jak tě mám oslovovat (5. p tvého jména) :"_s, form.salutation)
                                          : std::nullopt;
        const auto sex = salutation ? ask(u"Pohlaví (Muž/Žena) :"_s, form.sex) : std::nullopt;
        if (!sex)
            return false;
        form.birthDate = *birthDate;
        form.salutation = *salutation;
        form.sex = *sex;
        const auto myName = askName(frontend, u"A tady zadej, jak se mám jmenovat (jen mužský rod) :"_s, form.myName);
        if (!myName)
            return false;
        // The bot's name is derived with the flag set to true, and any remark that comes with it
        // is shown in a box.
        if (*myName != form.myName) {
            const Conversation::VocativeProposal proposal = Conversation::deriveVocative(*myName, true);
            form.mySalutation = proposal.vocative;
            if (!proposal.remark.isEmpty())
                frontend.messageBox(proposal.remark, {}, Core::Buttons::Ok);
        }
        form.myName = *myName;
        const auto mySalutation = ask(u"A sem, jak mě budeš oslovovat :"_s, form.mySalutation);
        if (!mySalutation)
            return false;
        form.mySalutation = *mySalutation;

        bool ended = false;
        // The callback shows every notice in a box. A date question also waits for ok/cancel and
        // returns true only for a reply starting with "c". Other notices return true at once. End
        // of input at that prompt sets ended.
        const bool passed = Conversation::checkRegistration(form, [&](const Conversation::RegistrationNotice& notice) {
            frontend.messageBox(notice.text, notice.title, Core::Buttons::Ok);
            if (notice.kind != Conversation::RegistrationNotice::Kind::DateQuestion)
                return true;
            // OK goes back to the questions, Cancel keeps the date as typed.
            prompt(u"(ok/cancel) "_s);
            const std::optional<QString> reply = TerminalFrontend::readLine();
            ended = !reply;
            return reply && reply->trimmed().toLower().startsWith(u'c');
        });
        // ended is checked before passed, so input that ends at the ok/cancel prompt stops
        // registration even when the check passed.
        if (ended)
            return false;
        if (passed)
            break;
    }
    // A failed write is only reported: registration still counts as done and the shortcut is still
    // offered.
    if (const QString error = Conversation::writeRegistration(form, settings); !error.isEmpty())
        frontend.messageBox(error, u"Chyba"_s, Core::Buttons::Ok);
    // With non-interactive input messageBox answers Yes, so a shortcut is always attempted there.
    if (frontend.messageBox(Conversation::shortcutQuestion(), u"Ikonka"_s, Core::Buttons::YesNo) == Core::Reply::Yes) {
        switch (Conversation::createProgramShortcut(platform, appDir)) {
        case Conversation::ShortcutResult::Created:
            break;
        case Conversation::ShortcutResult::AlreadyExists:
            frontend.messageBox(u"Ikona již existuje !"_s, u"Chybka"_s, Core::Buttons::Ok);
            break;
        case Conversation::ShortcutResult::Failed:
            frontend.messageBox(u"Zástupce na ploše se nepodařilo vytvořit."_s, u"Chybka"_s, Core::Buttons::Ok);
            break;
        }
    }
    return true;
}
