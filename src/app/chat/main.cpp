// drmlik-chat: the bot in a terminal, and the way end-to-end tests drive it.
#include "ChatOptions.h"
#include "DrmlikVersion.h"
#include "LineEditor.h"
#include "TerminalFrontend.h"
#include "TerminalRegistration.h"
#include "TerminalLoadProgress.h"

#include "core/AppPaths.h"
#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "turn/Registration.h"
#include "turn/Startup.h"
#include "turn/TurnPipeline.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"
#include "platform/DryRunPlatform.h"
#include "platform/LinuxPlatform.h"
#include "core/ConsoleText.h"
#include "core/LocalTime.h"
#include "core/ProcessMemory.h"
#include "speech/SpeakingFrontend.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Exit code for a run that stops because the settings need the questionnaire again. It is used
// both when startup ends in registration and when a turn asks to re-register, so a script can tell
// it apart from 1 (load failure) and 0.
constexpr int kExitIncompleteSettings = 2;
// Each typed line is cut to this many characters before the turn sees it; a 100-character line
// reaches the turn as its first 79.
constexpr int kInputLineLimit = 79;

void printError(const QString& text)
{
    Core::writeUtf8(stderr, TerminalFrontend::visible(text) + u"\n"_s);
}

// Every exit goes through here: output that did not get out (a full disk) is a failure.
int finished(int exitCode)
{
    // Lost standard output turns a success into 1 but leaves any other code alone, so exit 2 stays
    // 2 even if stdout could not be written.
    if (Core::stdoutWritten(u"drmlik-chat"_s))
        return exitCode;
    return exitCode == 0 ? 1 : exitCode;
}

// A new user's profile for a run with no terminal to ask on: the questionnaire's own proposals,
// read where the store holds nothing and never written there, so the first run on a terminal
// still asks.
class ProposedProfile final : public Core::SettingsStore
{
public:
    // The stored registration form is turned into a second, in-memory store. m_proposed then
    // answers every key the questionnaire would propose, without touching the real store.
    explicit ProposedProfile(Core::SettingsStore& stored) : m_stored(stored)
    {
        m_form = Conversation::storedRegistration(stored);
        Conversation::writeRegistration(m_form, m_proposed);
    }
    QString read(const QString& section, const QString& key) const override
    {
        // An empty stored value counts as missing, so both an absent key and a blank one fall back
        // to the proposal.
        const QString value = m_stored.read(section, key);
        return value.isEmpty() ? m_proposed.read(section, key) : value;
    }
    void write(const QString& section, const QString& key, const QString& value) override
    {
        // Writes go only to the real store; m_proposed stays as the constructor filled it.
        m_stored.write(section, key, value);
    }
    QString lastError() const override { return m_stored.lastError(); }
    QString note() const
    {
        // Names the proposed user and bot from the form read at construction.
        return u"Drmlik vás ještě nezná, odpovídá proto s výchozím profilem (%1, bot %2); "
               u"dotazník vyplníte spuštěním drmlik-chat na terminálu."_s.arg(m_form.name, m_form.myName);
    }

private:
    Core::SettingsStore& m_stored;
    Core::MemorySettingsStore m_proposed;
    Conversation::RegistrationForm m_form;
};

// Typed sentences of earlier runs, kept with the user's data.
QString historyFile()
{
    // With no writable app-data location the path is empty rather than a bare file name in the
    // current directory.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + u"/historie-terminalu"_s;
}

// The terminal's part of the start-up order: progress on a terminal, errors on stderr.
class TerminalStartup final : public Conversation::Startup::StartupFrontend
{
public:
    TerminalStartup(TerminalFrontend& frontend, Core::SettingsStore& settings, Core::Platform& platform,
                    const Core::Session& session)
        : m_frontend(frontend), m_settings(settings), m_platform(platform), m_session(session)
    {
        // Progress is drawn only when stderr is a terminal; otherwise loadProgress hands out
        // m_silent.
        if (isatty(STDERR_FILENO))
            m_shown.emplace();
    }

    Knowledge::LoadProgress& loadProgress() override
    {
        // The cast gives both branches of the conditional the same base type.
        return m_shown ? static_cast<Knowledge::LoadProgress&>(*m_shown) : m_silent;
    }
    void loadFailed(const QStringList& lines) override
    {
        // The progress display is ended first, so the error lines are not mixed into it.
        loadFinished();
        printError(lines.join(u'\n'));
    }
    bool writableFilesFailed(const QString& error) override
    {
        printError(error);
        return true;
    }
    void loadFinished() override
    {
        if (m_shown)
            m_shown->finish();
    }
    bool settingsIncomplete() override
    {
        const QString message = u"Pravděpodobně máte novou verzi programu, zkontrolujte prosím nastavení."_s;
        // With stdin not a terminal nobody can answer the questionnaire, so the message goes to
        // stderr and false is returned.
        if (!isatty(STDIN_FILENO)) {
            printError(u"[Nová verze] "_s + message);
            return false;
        }
        m_frontend.messageBox(message, u"Nová verze"_s, Core::Buttons::Ok);
        // On a terminal the user sees the notice first, then the questionnaire runs; its result
        // becomes this method's result.
        return registerInTerminal(m_frontend, m_settings, m_platform, m_session.appDir);
    }
    void transcriptFailed(const QString& error) override { printError(error); }

private:
    TerminalFrontend& m_frontend;
    Core::SettingsStore& m_settings;
    Core::Platform& m_platform;
    const Core::Session& m_session;
    Knowledge::SilentLoadProgress m_silent;
    // Held in an optional so that a TerminalLoadProgress is built only when stderr is a terminal.
    std::optional<TerminalLoadProgress> m_shown;
};

void printDiagnostics(const Core::ConversationState& s)
{
    // One line per turn, for example "# tag=… mood=… label=… level=3 stage=…", printed on stdout
    // among the answers.
    TerminalFrontend::printLine(u"# tag="_s + s.answerTag + u" mood="_s + s.moodNumbersText() + u" label="_s +
                                s.moodLabel + u" level="_s + QString::number(s.moodLevel) +
                                u" stage="_s + s.answerStage);
}

// Reads the input line by line; returns the exit code.
int chat(Core::Session& session, Core::Services& services, const Options& options)
{
    // The line editor with history is used only when both ends are terminals. Piped runs, as in
    // tests, read plain lines with no prompt.
    const bool prompt = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    std::optional<LineEditor> editor;
    if (prompt)
        editor.emplace(historyFile());
    while (true) {
        // Flushed before every read, so the previous answer is out before the program waits for
        // input.
        std::fflush(stdout);
        const std::optional<QString> line =
            editor ? editor->readLine(TerminalFrontend::visible(session.state.user.name + u" : "_s))
                   : TerminalFrontend::readLine();
        // End of input leaves the loop and still closes the main window below.
        if (!line)
            break;
        session.state.inputText = line->left(kInputLineLimit);
        const Conversation::TurnEnd end = Conversation::runTurn(session, services);
        // Diagnostics follow only turns that go on, never the last one.
        if (options.diagnostics && end == Conversation::TurnEnd::Continue)
            printDiagnostics(session.state);
        switch (end) {
        case Conversation::TurnEnd::Continue:
            continue;
        case Conversation::TurnEnd::EndAfterTurn:
        // Both ending kinds return 0 directly, without closeMainWindow.
        case Conversation::TurnEnd::EndAtOnce:
            return 0;
        case Conversation::TurnEnd::CloseWindow:
            // CloseWindow leaves the switch; the break after it then leaves the loop and reaches
            // the close below.
            break;
        case Conversation::TurnEnd::Reregister: {
            // The window is closed before re-registration's exit code 2, and a close error is only
            // reported.
            const QString error = Conversation::closeMainWindow(session, services);
            if (!error.isEmpty())
                printError(error);
            return kExitIncompleteSettings;
        }
        }
        break;
    }
    // Reached on end of input or CloseWindow; a close error is printed but the exit code stays 0.
    const QString error = Conversation::closeMainWindow(session, services);
    if (!error.isEmpty())
        printError(error);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // A file grown to the size limit fails the write, which is undone, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Heap reservation and the pinned time zone come before the Qt application object is created.
    Core::reserveStartupHeap(Core::kStartupHeap);
    Core::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"Drmlik"_s);
    QCoreApplication::setOrganizationName(u"Drmlik"_s);

    // Options parsing may produce text to show (such as help), an error, and an exit code. Any
    // exit code ends the run before settings are opened.
    const ParsedOptions parsed = parseChatOptions(QCoreApplication::arguments());
    if (!parsed.output.isEmpty())
        TerminalFrontend::printLine(parsed.output);
    if (!parsed.error.isEmpty())
        printError(parsed.error);
    if (parsed.exitCode)
        return finished(*parsed.exitCode);
    const Options& options = parsed.options;

    std::unique_ptr<Core::SettingsStore> settings;
    if (options.settingsFile.isEmpty())
        settings = std::make_unique<Core::QtSettingsStore>();
    else
        settings = std::make_unique<Core::QtSettingsStore>(options.settingsFile);
    if (!settings->lastError().isEmpty())
        printError(settings->lastError());
    // Piped into the program's own store before the questionnaire was ever filled in. A store
    // named on the command line is taken as it is: a script that names one wants to know.
    std::unique_ptr<ProposedProfile> proposed;
    // The proposed profile is used only for the default store, with stdin not a terminal and
    // settings incomplete. A store named with an option is used as it is, even when incomplete.
    if (options.settingsFile.isEmpty() && !isatty(STDIN_FILENO) && !Core::settingsComplete(*settings)) {
        proposed = std::make_unique<ProposedProfile>(*settings);
        printError(proposed->note());
    }
    // Everything after this point sees store, so reads go through the proposed profile when one
    // exists.
    Core::SettingsStore& store = proposed ? static_cast<Core::SettingsStore&>(*proposed) : *settings;

    std::unique_ptr<Core::Clock> clock;
    // A fixed time and a given seed make runs repeatable; without a seed the steady clock's tick
    // count seeds the generator.
    if (options.now)
        clock = std::make_unique<Core::FixedClock>(*options.now);
    else
        clock = std::make_unique<Core::SystemClock>();
    const auto seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Core::Random random(seed);

    std::unique_ptr<Core::Platform> platform;
    // A dry run prints each platform action as a line on stdout instead of carrying it out.
    if (options.dryRun)
        platform = std::make_unique<Platform::DryRunPlatform>([](const QString& line) { TerminalFrontend::printLine(line); });
    else
        platform = std::make_unique<Platform::LinuxPlatform>();

    TerminalFrontend frontend(isatty(STDIN_FILENO), isatty(STDOUT_FILENO));
    std::unique_ptr<Core::Frontend> speaking;
    if (options.speak) {
        QString why;
        // If reading aloud cannot start, the reason is printed and the plain terminal frontend is
        // used.
        speaking = Speech::readingAloud(frontend, store, why);
        if (!speaking)
            printError(why);
    }
    // Services holds references, so every object named here must live until chat returns; all of
    // them are locals of main.
    Core::Services services{speaking ? *speaking : static_cast<Core::Frontend&>(frontend), *platform, *clock, random,
                            store};
    Core::Session session;
    session.appDir = QDir(options.appDir).absolutePath();

    TerminalStartup steps(frontend, store, *platform, session);
    // Only load failure (exit 1) and registration (exit 2) stop here; every other outcome goes on
    // to the chat.
    switch (Conversation::Startup::runStartup(session, store, *clock, steps)) {
    case Conversation::Startup::StartupEnd::LoadFailed:
        return finished(1);
    case Conversation::Startup::StartupEnd::Registration:
        return finished(kExitIncompleteSettings);
    default:
        break;
    }
    // Every file is written and closed when the chat ends.
    return Core::exitWithoutFreeing(finished(chat(session, services, options)));
}
