/*
 * Runs the start-up steps that need no window, and the main window's closing step, on the
 * Session's state. restoreMood and restoreProfile copy stored settings into the state and the menu
 * marks. prepareWritableFiles makes sure the supplement file and the program list exist.
 * startTranscript checks the transcript mark that restoreProfile sets, so it must run after it.
 * closeMainWindow shows the icons again, saves the mood level, ends the transcript and joins any
 * errors.
 */
#include "Startup.h"

#include "core/AppPaths.h"
#include "core/Platform.h"
#include "core/ProgramListFile.h"
#include "core/SafeFiles.h"
#include "core/Transcript.h"
#include "personality/MoodModel.h"
#include "personality/SupplementFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace Engine::Startup {

namespace {

// Opening for read and write creates a missing file and leaves an existing one untouched.
QString touch(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        // errno is saved at once, before the next file call can change it.
        const int error = errno;
        // A file that exists but cannot be opened is a write problem; a missing one that cannot be
        // created gets the same message as an unreadable data file.
        if (QFileInfo::exists(path))
            return cannotWriteMessage(path, fileErrorReason(error, file.error()));
        return u"Nemohl být otevřen soubor:'"_s + path + u"'. Ujistěte se, že existuje!!"_s;
    }
    return {};
}

} // namespace

void restoreMood(Session& session, const SettingsStore& settings)
{
    session.state.desktopIconsState = u"On"_s;
    Personality::restoreMood(session.state, settings.read(u"Values"_s, u"Nalada"_s));
}

QString prepareWritableFiles(Session& session)
{
    ConversationState& s = session.state;
    s.currentDataFile = relativeDataPath(u"doplnky.dbf"_s);
    const QString supplementPath = absoluteDataPath(session.appDir, s.currentDataFile);
    QString error = touch(supplementPath);
    if (!error.isEmpty())
        return error;
    error = Personality::dropPartialFact(supplementPath);
    if (!error.isEmpty())
        return error;
    // Emptied first, so the list stays empty when the file is new or has no content.
    s.programs = {};
    s.currentDataFile = relativeDataPath(u"\\databaze\\programy.dbf"_s);
    const QString listPath = absoluteDataPath(session.appDir, s.currentDataFile);
    removeLeftoverCopies(listPath);
    error = touch(listPath);
    if (!error.isEmpty())
        return error;
    if (QFileInfo(listPath).size() > 0)
        s.programs = readProgramList(listPath);
    return {};
}

void restoreProfile(Session& session, const SettingsStore& settings)
{
    ConversationState& s = session.state;
    const auto user = [&](const char16_t* key) { return settings.read(u"User"_s, QString::fromUtf16(key)); };
    const auto option = [&](const char16_t* key) { return settings.read(u"Options"_s, QString::fromUtf16(key)); };
    s.user = {user(u"Name"), user(u"BirthDate"), user(u"Salutation"), user(u"Sex")};
    s.bot = {option(u"MyName"), option(u"MySalutation")};
    s.nature = option(u"Nature");
    s.shities = option(u"Shities");
    s.typingDelay = typingDelayFrom(option(u"SpeedText"));

    MenuChecks& m = s.menus;
    const double knowledge = readNumber(option(u"Knowledge"));
    // Knowledge 0 also switches the databases off; a value outside 0 to 4 leaves every level
    // unchecked.
    m.knowledgeNone = knowledge == 0;
    s.databasesOff = m.knowledgeNone;
    m.knowledgeSmall = knowledge == 1;
    m.knowledgeNormal = knowledge == 2;
    m.knowledgeBig = knowledge == 3;
    m.knowledgeGenius = knowledge == 4;

    const auto& names = natureNames();
    const auto found = std::find(names.begin(), names.end(), s.nature);
    m.nature.fill(false);
    // Exactly one nature is checked, and an unknown name checks the first.
    m.nature[found == names.end() ? 0 : std::distance(names.begin(), found)] = true;

    m.transcript = readNumber(option(u"SaveTalk")) == 1;
    m.fastWrite = readNumber(option(u"TypeItNow")) == 1;
    const double transparency = readNumber(option(u"Transparency"));
    // Transparency and Grammar change their marks only for 0/1 and Ano/Ne; any other value keeps
    // the current mark.
    if (transparency == 1 || transparency == 0)
        m.transparency = transparency == 1;
    const QString grammar = option(u"Grammar");
    if (grammar == u"Ano")
        m.grammarCheck = true;
    else if (grammar == u"Ne")
        m.grammarCheck = false;
}

QString startTranscript(Session& session, const Clock& clock)
{
    if (!session.state.menus.transcript)
        return {};
    const QDateTime now = clock.now();
    // Cleared so that openAndWrite, which sets it only once the file has opened, leaves it off
    // when opening fails.
    session.state.menus.transcript = false; // the transcript opens it again
    return startTranscriptAtStartup(session, now.toString(u"H:mm:ss"_s), now.toString(u"d.M.yyyy"_s));
}

} // namespace Engine::Startup

namespace Engine {

QString closeMainWindow(Session& session, Services& services)
{
    ConversationState& s = session.state;
    // Only icons the program hid are shown again, and the state is marked On so a second close
    // does not repeat this.
    if (s.desktopIconsState == u"Off") {
        services.platform.setDesktopIcons(false);
        s.desktopIconsState = u"On"_s;
    }
    services.settings.write(u"Values"_s, u"Nalada"_s, QString::number(s.moodLevel));
    QString error = services.settings.lastError();
    const QString transcriptError = writeTranscriptEnd(session);
    if (!transcriptError.isEmpty())
        error = error.isEmpty() ? transcriptError : error + u"\n"_s + transcriptError;
    return error;
}

} // namespace Engine
