#pragma once

#include "core/SettingsStore.h"

#include <QString>

#include <functional>

namespace Core {
class Platform;
struct Session;
}

namespace Conversation {

/// What the questionnaire asks: the user's profile and the bot's names.
struct RegistrationForm
{
    QString name;
    QString birthDate;
    QString salutation;
    QString sex;
    QString myName;
    QString mySalutation;
};

/// The vocative proposed for a name, and for the bot's name a remark to show with it.
struct VocativeProposal
{
    QString vocative;
    QString remark;
};

/// The first letter in upper case and the rest in lower case.
QString capitaliseName(const QString& name);
/// The Czech vocative of `name` by its ending; `botName` enables the bot's own rule.
VocativeProposal deriveVocative(const QString& name, bool botName);

/// The refusal shown when a name ends with a blank.
QString blankInNameMessage();
QString blankInNameTitle();

/// A message of the completion checks.
struct RegistrationNotice
{
    enum class Kind {
        Refusal,      // OK; the questionnaire stays open with nothing written
        Greeting,     // OK; the completion goes on
        DateQuestion, // OK returns to the questionnaire, Cancel goes on
    };
    Kind kind;
    QString text;
    QString title;
    bool informationIcon = false;
};

/// Shows a notice; for the date question, true means go on (Cancel), false means return (OK).
using NoticeHandler = std::function<bool(const RegistrationNotice&)>;

/// The completion checks in their order. The birth date is rewritten as "dd.mm" when it reads
/// as a date. True when the answers may be written.
bool checkRegistration(RegistrationForm& form, const NoticeHandler& show);

/// The day and month of a birth date typed as day.month, or an empty text when it is no date.
QString normalisedBirthDate(const QString& text);

/// Writes the profile and every missing option. Returns an error text.
QString writeRegistration(const RegistrationForm& form, Core::SettingsStore& store);

/// The answers already stored, over the questionnaire's initial contents.
RegistrationForm storedRegistration(const Core::SettingsStore& store);

/// The question asked after saving.
QString shortcutQuestion();

enum class ShortcutResult { Created, AlreadyExists, Failed };

/// The launcher "Drmlik verze <version>" on the desktop, left alone when one of that name exists.
ShortcutResult createProgramShortcut(Core::Platform& platform, const QString& appDir);

/// After completion: the turn bookkeeping the new window must not inherit, knowledge kept.
void finishRegistration(Core::Session& session);

} // namespace Conversation
