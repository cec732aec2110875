#include "TerminalRegistration.h"

#include "TerminalFrontend.h"

#include "engine/Registration.h"

#include <cstdio>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

void prompt(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// One answer; an empty line keeps the proposal shown in brackets.
std::optional<QString> ask(const QString& question, const QString& proposal)
{
    prompt(question + u" ["_s + proposal + u"] "_s);
    const std::optional<QString> line = TerminalFrontend::readLine();
    if (!line)
        return std::nullopt;
    return line->isEmpty() ? proposal : *line;
}

// A name as the questionnaire's field leaves it: no blank at its end, capitalised.
std::optional<QString> askName(TerminalFrontend& frontend, const QString& question, const QString& proposal)
{
    std::optional<QString> name = ask(question, proposal);
    if (!name)
        return std::nullopt;
    if (name->endsWith(u' ')) {
        while (name->endsWith(u' '))
            name->chop(1);
        frontend.messageBox(Engine::blankInNameMessage(), Engine::blankInNameTitle(), Engine::Buttons::Ok);
    }
    return Engine::capitaliseName(*name);
}

} // namespace

bool registerInTerminal(TerminalFrontend& frontend, Engine::SettingsStore& settings, Platform::Platform& platform,
                        const QString& appDir)
{
    Engine::RegistrationForm form = Engine::storedRegistration(settings);
    while (true) {
        const auto name = askName(frontend, u"Křestní jméno nebo přezdívka  :"_s, form.name);
        if (!name)
            return false;
        if (*name != form.name)
            form.salutation = Engine::deriveVocative(*name, false).vocative;
        form.name = *name;
        const auto birthDate = ask(u"Datum Narození  :"_s, form.birthDate);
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
        if (*myName != form.myName) {
            const Engine::VocativeProposal proposal = Engine::deriveVocative(*myName, true);
            form.mySalutation = proposal.vocative;
            if (!proposal.remark.isEmpty())
                frontend.messageBox(proposal.remark, {}, Engine::Buttons::Ok);
        }
        form.myName = *myName;
        const auto mySalutation = ask(u"A sem, jak mě budeš oslovovat :"_s, form.mySalutation);
        if (!mySalutation)
            return false;
        form.mySalutation = *mySalutation;

        bool ended = false;
        const bool passed = Engine::checkRegistration(form, [&](const Engine::RegistrationNotice& notice) {
            frontend.messageBox(notice.text, notice.title, Engine::Buttons::Ok);
            if (notice.kind != Engine::RegistrationNotice::Kind::DateQuestion)
                return true;
            // OK goes back to the questions, Cancel keeps the date as typed.
            prompt(u"(ok/cancel) "_s);
            const std::optional<QString> reply = TerminalFrontend::readLine();
            ended = !reply;
            return reply && reply->trimmed().toLower().startsWith(u'c');
        });
        if (ended)
            return false;
        if (passed)
            break;
    }
    if (const QString error = Engine::writeRegistration(form, settings); !error.isEmpty())
        frontend.messageBox(error, u"Chyba"_s, Engine::Buttons::Ok);
    if (frontend.messageBox(Engine::shortcutQuestion(), u"Ikonka"_s, Engine::Buttons::YesNo) == Engine::Reply::Yes) {
        switch (Engine::createProgramShortcut(platform, appDir)) {
        case Engine::ShortcutResult::Created:
            break;
        case Engine::ShortcutResult::AlreadyExists:
            frontend.messageBox(u"Ikona již existuje !"_s, u"Chybka"_s, Engine::Buttons::Ok);
            break;
        case Engine::ShortcutResult::Failed:
            frontend.messageBox(u"Zástupce na ploše se nepodařilo vytvořit."_s, u"Chybka"_s, Engine::Buttons::Ok);
            break;
        }
    }
    return true;
}
