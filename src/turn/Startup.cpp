/*
 * Restores a session before its first turn and saves it when the window closes. runStartup runs a
 * fixed order: display check, mood, knowledge (loaded once per session), the writable user files,
 * the settings check, the profile and the transcript. At each step it asks the StartupFrontend
 * whether to go on, and the StartupEnd it returns tells where it stopped. Steps report errors as
 * text, with an empty string meaning success. closeMainWindow is the exit counterpart: icons back,
 * mood level written to the settings, transcript ended.
 */
#include "Startup.h"

#include "core/TurnFailure.h"
#include "core/AppPaths.h"
#include "core/PrivateFiles.h"
#include "core/ProgramListFile.h"
#include "core/SafeFiles.h"
#include "core/Transcript.h"
#include "knowledge/KnowledgeLoader.h"
#include "personality/MoodModel.h"
#include "personality/SupplementFile.h"
#include "understanding/PersonalFacts.h"
#include "core/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace Conversation::Startup {

namespace {

// Opening for read and write creates a missing file and leaves an existing one untouched.
QString touch(const QString& path)
{
    // The error is read right after the failed open, before QFileInfo::exists can change it. A
    // file that exists but cannot be opened gets the "cannot write" text with its reason. A file
    // that could not even be created gets the plain file message.
    QFile file(path);
    if (!Core::openPrivate(file, QIODevice::ReadWrite)) {
        const int error = errno;
        if (QFileInfo::exists(path))
            return Core::cannotWriteMessage(path, Core::fileErrorReason(error, file.error()));
        return Core::fileMessage(path);
    }
    return {};
}

} // namespace

void restoreMood(Core::Session& session, const Core::SettingsStore& settings)
{
    session.state.desktopIconsHidden = false;
    Personality::restoreMood(session.state, settings.read(Core::Setting::kMoodLevel));
}

QString prepareWritableFiles(Core::Session& session)
{
    Core::ConversationState& s = session.state;
    // currentDataFile names the supplement first and the program list at the end; the state keeps
    // the last one.
    s.currentDataFile = Core::relativeDataPath(u"doplnky.dbf"_s);
    s.currentDataFolder = session.userFolder(); // both files are the user's own
    const QString supplementPath = session.userFilePath(s.currentDataFile);
    QString error = touch(supplementPath);
    // A failed supplement step returns before the program list is cleared. A failed list step
    // further down returns with the list already empty.
    if (!error.isEmpty())
        return error;
    error = Personality::dropPartialFact(supplementPath);
    if (!error.isEmpty())
        return error;
    s.programs = {};
    s.currentDataFile = Core::relativeDataPath(u"\\databaze\\programy.dbf"_s);
    const QString listPath = session.userFilePath(s.currentDataFile);
    // Leftover copies of the program list and of the personal facts file are removed before the
    // list is created or read.
    Core::removeLeftoverCopies(listPath);
    Core::removeLeftoverCopies(Understanding::PersonalFacts::pathFor(session.appDir));
    error = touch(listPath);
    if (!error.isEmpty())
        return error;
    // An empty or newly created list is not parsed, so programs stays empty.
    if (QFileInfo(listPath).size() > 0)
        s.programs = Core::readProgramList(listPath);
    return {};
}

void restoreProfile(Core::Session& session, const Core::SettingsStore& settings)
{
    Core::ConversationState& s = session.state;
    const auto user = [&](const Core::SettingKey& key) { return settings.read(key); };
    // Both lambdas read the same store; the two names only separate profile fields from options.
    const auto option = user;
    s.user = {user(Core::Setting::kName), user(Core::Setting::kBirthDate), user(Core::Setting::kSalutation), user(Core::Setting::kSex)};
    s.bot = {option(Core::Setting::kMyName), option(Core::Setting::kMySalutation)};
    s.nature = option(Core::Setting::kNature);
    s.pranksAllowed = option(Core::Setting::kShities) == u"On";
    s.typingDelay = Core::typingDelayFrom(option(Core::Setting::kSpeedText));

    Core::MenuChecks& m = s.menus;
    m.knowledge = Core::knowledgeItemFor(Core::readNumber(option(Core::Setting::kKnowledge)));
    s.databasesOff = m.knowledge == Core::KnowledgeItem::None;

    const auto& names = Core::natureNames();
    const auto found = std::find(names.begin(), names.end(), s.nature);
    m.nature.fill(false);
    // Exactly one nature check mark is set: the position of the stored nature in natureNames, or
    // the first one when the stored text is none of them.
    m.nature[found == names.end() ? 0 : std::distance(names.begin(), found)] = true;

    m.transcript = Core::readNumber(option(Core::Setting::kSaveTalk)) == 1;
    m.fastWrite = Core::readNumber(option(Core::Setting::kTypeItNow)) == 1;
    const double transparency = Core::readNumber(option(Core::Setting::kTransparency));
    // Only an exact 0 or 1 changes the transparency mark. Any other stored number leaves the
    // menu's current setting.
    if (transparency == 1 || transparency == 0)
        m.transparency = transparency == 1;
    // Any value but "0", the empty one included, turns understanding on. The grammar check, by
    // contrast, changes only on "Ano" or "Ne" and otherwise keeps its mark.
    s.understanding = option(Core::Setting::kUnderstanding) != u"0";
    const QString grammar = option(Core::Setting::kGrammar);
    if (grammar == u"Ano")
        m.grammarCheck = true;
    else if (grammar == u"Ne")
        m.grammarCheck = false;
}

QString startTranscript(Core::Session& session, const Core::Clock& clock)
{
    if (!session.state.menus.transcript)
        return {};
    const QDateTime now = clock.now();
    session.state.menus.transcript = false; // the transcript opens it again
    // The time is passed unpadded in the hour, for example "9:05:07".
    return Core::startTranscriptAtStartup(session, now.toString(u"H:mm:ss"_s), now.toString(u"d.M.yyyy"_s));
}

StartupEnd runStartup(Core::Session& session, const Core::SettingsStore& settings, const Core::Clock& clock,
                      StartupFrontend& frontend)
{
    if (!frontend.checkDisplay())
        return StartupEnd::DisplayRefused;
    restoreMood(session, settings);
    frontend.moodRestored(session.state.moodLabel);
    // A session whose knowledge is already loaded skips straight to the user files. A LoadFailure
    // is shown line by line and ends the start-up as LoadFailed, leaving knowledgeLoaded unset.
    if (!session.knowledgeLoaded) {
        try {
            Knowledge::loadKnowledge(session.appDir, session.knowledge, frontend.loadProgress());
        } catch (const Knowledge::LoadFailure& failure) {
            frontend.loadFailed(Knowledge::loadFailureLines(failure));
            return StartupEnd::LoadFailed;
        }
        session.knowledgeLoaded = true;
        frontend.loadFinished();
    }
    if (const QString error = prepareWritableFiles(session); !error.isEmpty()) {
        // The front end may continue after a file error. Answering false ends as ShownEarly, with
        // mood and knowledge restored but no profile.
        if (!frontend.writableFilesFailed(error))
            return StartupEnd::ShownEarly;
    }
    // An unreadable store is checked only after the files. It ends the start-up instead of sending
    // the user to registration.
    if (settings.unreadable()) {
        frontend.settingsUnreadable(settings.lastError());
        return StartupEnd::LoadFailed;
    }
    // Registration is returned only when the settings are incomplete and the front end could not
    // complete them.
    if (!Core::settingsComplete(settings) && !frontend.settingsIncomplete())
        return StartupEnd::Registration;
    frontend.beforeProfile();
    restoreProfile(session, settings);
    if (!frontend.profileRestored())
        return StartupEnd::ShownEarly;
    // A transcript failure is reported, but the start-up still ends as Ready.
    if (const QString error = startTranscript(session, clock); !error.isEmpty())
        frontend.transcriptFailed(error);
    return StartupEnd::Ready;
}

} // namespace Conversation::Startup

namespace Conversation {

QString closeMainWindow(Core::Session& session, Core::Services& services)
{
    Core::ConversationState& s = session.state;
    if (s.desktopIconsHidden) {
        services.platform.setDesktopIcons(false);
        s.desktopIconsHidden = false;
    }
    services.settings.write(Core::Setting::kMoodLevel, QString::number(s.moodLevel));
    // lastError is read right after the write, so it belongs to that write. When both fail, the
    // result is the settings text, a line break, then the transcript text; when only one fails,
    // its text is returned alone.
    QString error = services.settings.lastError();
    const QString transcriptError = Core::writeTranscriptEnd(session, services.clock.now());
    if (!transcriptError.isEmpty())
        error = error.isEmpty() ? transcriptError : error + u"\n"_s + transcriptError;
    return error;
}

} // namespace Conversation
