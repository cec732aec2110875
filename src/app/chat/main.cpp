// drmlik-chat: the bot in a terminal, and the way end-to-end tests drive it.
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

#include <QCommandLineParser>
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

constexpr int kExitUsage = 64;
constexpr int kExitIncompleteSettings = 2;
constexpr int kInputLineLimit = 79;

void printError(const QString& text)
{
    Core::writeUtf8(stderr, TerminalFrontend::visible(text) + u"\n"_s);
}

// Every exit goes through here: output that did not get out (a full disk) is a failure.
int finished(int exitCode)
{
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
    explicit ProposedProfile(Core::SettingsStore& stored) : m_stored(stored)
    {
        m_form = Conversation::storedRegistration(stored);
        Conversation::writeRegistration(m_form, m_proposed);
    }
    QString read(const QString& section, const QString& key) const override
    {
        const QString value = m_stored.read(section, key);
        return value.isEmpty() ? m_proposed.read(section, key) : value;
    }
    void write(const QString& section, const QString& key, const QString& value) override
    {
        m_stored.write(section, key, value);
    }
    QString lastError() const override { return m_stored.lastError(); }
    QString note() const
    {
        return u"Drmlik vás ještě nezná, odpovídá proto s výchozím profilem (%1, bot %2); "
               u"dotazník vyplníte spuštěním drmlik-chat na terminálu."_s.arg(m_form.name, m_form.myName);
    }

private:
    Core::SettingsStore& m_stored;
    Core::MemorySettingsStore m_proposed;
    Conversation::RegistrationForm m_form;
};

struct Options
{
    QString appDir;
    QString settingsFile;
    std::optional<QDateTime> now;
    std::optional<std::uint64_t> seed;
    bool diagnostics = false;
    bool dryRun = false;
    bool speak = false;
};

const QCommandLineOption kAppDir(u"app-dir"_s, u"složka s daty programu (výchozí: instalovaná data, jinak složka programu)"_s,
                                 u"DIR"_s);
const QCommandLineOption kSettings(u"settings"_s,
                                   u"soubor INI s nastavením místo uživatelského nastavení programu Drmlik"_s, u"FILE"_s);
const QCommandLineOption kNow(u"now"_s, u"pevné místní datum a čas, které vrací každé čtení hodin"_s,
                              u"\"YYYY-MM-DD HH:MM:SS\""_s);
const QCommandLineOption kSeed(u"seed"_s, u"počáteční hodnota náhody, aby se běh dal přesně zopakovat"_s, u"N"_s);
const QCommandLineOption kDiagnostics(u"diagnostics"_s,
                                      u"po každé odpovědi řádek „# tag=… mood=… label=… level=…“"_s);
const QCommandLineOption kDryRun(u"dry-run"_s, u"nic nespouští ani neotvírá, jen vypíše řádek „[system] …“"_s);
const QCommandLineOption kSpeak(u"speak"_s, u"čte odpovědi nahlas českým hlasem (speech-dispatcher)"_s);
const QCommandLineOption kHelp({u"h"_s, u"help"_s}, u"vypíše tuto nápovědu"_s);
const QCommandLineOption kVersion(u"version"_s, u"vypíše verzi programu"_s);

QString usage()
{
    QString text = u"Použití: drmlik-chat [volby]\n"
                   u"Drmlik v terminálu: každý řádek vstupu je jedna věta, bot odpoví na dalším řádku.\n"
                   u"Na terminálu šipky upravují řádek a listují dřívějšími větami.\n\nVolby:\n"_s;
    for (const QCommandLineOption* option : {&kAppDir, &kSettings, &kNow, &kSeed, &kDiagnostics, &kDryRun, &kSpeak, &kHelp, &kVersion}) {
        QStringList names;
        for (const QString& name : option->names())
            names << (name.size() == 1 ? u"-"_s : u"--"_s) + name;
        QString left = u"  "_s + names.join(u", "_s);
        if (!option->valueName().isEmpty())
            left += u' ' + option->valueName();
        text += left.leftJustified(34) + u' ' + option->description() + u'\n';
    }
    text.chop(1);
    return text;
}

// Returns the exit code when the program must stop before chatting.
std::optional<int> parseOptions(const QStringList& arguments, Options& options)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({kAppDir, kSettings, kNow, kSeed, kDiagnostics, kDryRun, kSpeak, kHelp, kVersion});
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        if (!parser.unknownOptionNames().isEmpty())
            printError(u"Neznámá volba: "_s + parser.unknownOptionNames().join(u", "_s));
        else if (!parser.positionalArguments().isEmpty())
            printError(u"Nečekaný argument: "_s + parser.positionalArguments().join(u' '));
        else
            printError(u"Volbě chybí hodnota."_s);
        printError(usage());
        return kExitUsage;
    }
    if (parser.isSet(kHelp)) {
        TerminalFrontend::printLine(usage());
        return 0;
    }
    if (parser.isSet(kVersion)) {
        TerminalFrontend::printLine(QStringLiteral("drmlik-chat " DRMLIK_VERSION));
        return 0;
    }
    options.appDir = parser.isSet(kAppDir) ? parser.value(kAppDir) : Core::defaultAppDir();
    options.settingsFile = parser.value(kSettings);
    options.diagnostics = parser.isSet(kDiagnostics);
    options.dryRun = parser.isSet(kDryRun);
    options.speak = parser.isSet(kSpeak);
    if (parser.isSet(kNow)) {
        const QDateTime at = QDateTime::fromString(parser.value(kNow), u"yyyy-MM-dd HH:mm:ss"_s);
        if (!at.isValid()) {
            printError(u"Neplatný čas pro --now: "_s + parser.value(kNow) + u"\n"_s + usage());
            return kExitUsage;
        }
        options.now = at;
    }
    if (parser.isSet(kSeed)) {
        bool ok = false;
        const qulonglong n = parser.value(kSeed).toULongLong(&ok);
        if (!ok) {
            printError(u"Neplatné číslo pro --seed: "_s + parser.value(kSeed) + u"\n"_s + usage());
            return kExitUsage;
        }
        options.seed = n;
    }
    return std::nullopt;
}

// Typed sentences of earlier runs, kept with the user's data.
QString historyFile()
{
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
        if (isatty(STDERR_FILENO))
            m_shown.emplace();
    }

    Knowledge::LoadProgress& loadProgress() override
    {
        return m_shown ? static_cast<Knowledge::LoadProgress&>(*m_shown) : m_silent;
    }
    void loadFailed(const QStringList& lines) override
    {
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
        if (!isatty(STDIN_FILENO)) {
            printError(u"[Nová verze] "_s + message);
            return false;
        }
        m_frontend.messageBox(message, u"Nová verze"_s, Core::Buttons::Ok);
        return registerInTerminal(m_frontend, m_settings, m_platform, m_session.appDir);
    }
    void transcriptFailed(const QString& error) override { printError(error); }

private:
    TerminalFrontend& m_frontend;
    Core::SettingsStore& m_settings;
    Core::Platform& m_platform;
    const Core::Session& m_session;
    Knowledge::SilentLoadProgress m_silent;
    std::optional<TerminalLoadProgress> m_shown;
};

void printDiagnostics(const Core::ConversationState& s)
{
    TerminalFrontend::printLine(u"# tag="_s + s.answerTag + u" mood="_s + s.moodNumbersText() + u" label="_s +
                                s.moodLabel + u" level="_s + QString::number(s.moodLevel) +
                                u" stage="_s + s.answerStage);
}

// Reads the input line by line; returns the exit code.
int chat(Core::Session& session, Core::Services& services, const Options& options)
{
    const bool prompt = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    std::optional<LineEditor> editor;
    if (prompt)
        editor.emplace(historyFile());
    while (true) {
        std::fflush(stdout);
        const std::optional<QString> line =
            editor ? editor->readLine(TerminalFrontend::visible(session.state.user.name + u" : "_s))
                   : TerminalFrontend::readLine();
        if (!line)
            break;
        session.state.inputText = line->left(kInputLineLimit);
        const Conversation::TurnEnd end = Conversation::runTurn(session, services);
        if (options.diagnostics && end == Conversation::TurnEnd::Continue)
            printDiagnostics(session.state);
        switch (end) {
        case Conversation::TurnEnd::Continue:
            continue;
        case Conversation::TurnEnd::EndAfterTurn:
        case Conversation::TurnEnd::EndAtOnce:
            return 0;
        case Conversation::TurnEnd::CloseWindow:
            break;
        case Conversation::TurnEnd::Reregister: {
            const QString error = Conversation::closeMainWindow(session, services);
            if (!error.isEmpty())
                printError(error);
            return kExitIncompleteSettings;
        }
        }
        break;
    }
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
    Core::reserveStartupHeap(Core::kStartupHeap);
    Core::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"Drmlik"_s);
    QCoreApplication::setOrganizationName(u"Drmlik"_s);

    Options options;
    if (const auto exitCode = parseOptions(QCoreApplication::arguments(), options))
        return finished(*exitCode);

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
    if (options.settingsFile.isEmpty() && !isatty(STDIN_FILENO) && !Core::settingsComplete(*settings)) {
        proposed = std::make_unique<ProposedProfile>(*settings);
        printError(proposed->note());
    }
    Core::SettingsStore& store = proposed ? static_cast<Core::SettingsStore&>(*proposed) : *settings;

    std::unique_ptr<Core::Clock> clock;
    if (options.now)
        clock = std::make_unique<Core::FixedClock>(*options.now);
    else
        clock = std::make_unique<Core::SystemClock>();
    const auto seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Core::Random random(seed);

    std::unique_ptr<Core::Platform> platform;
    if (options.dryRun)
        platform = std::make_unique<Platform::DryRunPlatform>([](const QString& line) { TerminalFrontend::printLine(line); });
    else
        platform = std::make_unique<Platform::LinuxPlatform>();

    TerminalFrontend frontend(isatty(STDIN_FILENO), isatty(STDOUT_FILENO));
    std::unique_ptr<Core::Frontend> speaking;
    if (options.speak) {
        QString why;
        speaking = Speech::readingAloud(frontend, store, why);
        if (!speaking)
            printError(why);
    }
    Core::Services services{speaking ? *speaking : static_cast<Core::Frontend&>(frontend), *platform, *clock, random,
                            store};
    Core::Session session;
    session.appDir = QDir(options.appDir).absolutePath();

    TerminalStartup steps(frontend, store, *platform, session);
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
