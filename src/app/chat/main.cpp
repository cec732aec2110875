// drmlik-chat: the bot in a terminal, and the way end-to-end tests drive it.
#include "TerminalFrontend.h"
#include "TerminalRegistration.h"
#include "TerminalLoadProgress.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "turn/Startup.h"
#include "turn/TurnPipeline.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"
#include "platform/DryRunPlatform.h"
#include "platform/LinuxPlatform.h"
#include "core/ConsoleText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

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
    Core::writeUtf8(stderr, text + u"\n"_s);
}

struct Options
{
    QString appDir;
    QString settingsFile;
    std::optional<QDateTime> now;
    std::optional<std::uint64_t> seed;
    bool diagnostics = false;
    bool dryRun = false;
};

QString usage()
{
    return u"Použití: drmlik-chat [--app-dir DIR] [--settings FILE] [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
           u"                     [--seed N] [--diagnostics] [--dry-run] [--help]\n"
           u"Drmlik v terminálu: každý řádek vstupu je jedna věta, bot odpoví na dalším řádku."_s;
}

// Returns the exit code when the program must stop before chatting.
std::optional<int> parseOptions(const QStringList& arguments, Options& options)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption appDir(u"app-dir"_s, {}, u"DIR"_s);
    const QCommandLineOption settings(u"settings"_s, {}, u"FILE"_s);
    const QCommandLineOption now(u"now"_s, {}, u"TIME"_s);
    const QCommandLineOption seed(u"seed"_s, {}, u"N"_s);
    const QCommandLineOption diagnostics(u"diagnostics"_s);
    const QCommandLineOption dryRun(u"dry-run"_s);
    const QCommandLineOption help(u"help"_s);
    parser.addOptions({appDir, settings, now, seed, diagnostics, dryRun, help});
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        printError(usage());
        return kExitUsage;
    }
    if (parser.isSet(help)) {
        TerminalFrontend::printLine(usage());
        return 0;
    }
    options.appDir = parser.isSet(appDir) ? parser.value(appDir) : QCoreApplication::applicationDirPath();
    options.settingsFile = parser.value(settings);
    options.diagnostics = parser.isSet(diagnostics);
    options.dryRun = parser.isSet(dryRun);
    if (parser.isSet(now)) {
        const QDateTime at = QDateTime::fromString(parser.value(now), u"yyyy-MM-dd HH:mm:ss"_s);
        if (!at.isValid()) {
            printError(u"Neplatný čas pro --now: "_s + parser.value(now) + u"\n"_s + usage());
            return kExitUsage;
        }
        options.now = at;
    }
    if (parser.isSet(seed)) {
        bool ok = false;
        const qulonglong n = parser.value(seed).toULongLong(&ok);
        if (!ok) {
            printError(u"Neplatné číslo pro --seed: "_s + parser.value(seed) + u"\n"_s + usage());
            return kExitUsage;
        }
        options.seed = n;
    }
    return std::nullopt;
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
    void loadFailed(const QStringList& lines) override { printError(lines.join(u'\n')); }
    bool writableFilesFailed(const QString& error) override
    {
        printError(error);
        return true;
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
                                s.moodLabel + u" level="_s + QString::number(s.moodLevel));
}

// Reads the input line by line; returns the exit code.
int chat(Core::Session& session, Core::Services& services, const Options& options)
{
    const bool prompt = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    while (true) {
        if (prompt)
            Core::writeUtf8(stdout, session.state.user.name + u" : "_s);
        const std::optional<QString> line = TerminalFrontend::readLine();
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
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"Drmlik"_s);
    QCoreApplication::setOrganizationName(u"Drmlik"_s);

    Options options;
    if (const auto exitCode = parseOptions(QCoreApplication::arguments(), options))
        return *exitCode;

    std::unique_ptr<Core::SettingsStore> settings;
    if (options.settingsFile.isEmpty())
        settings = std::make_unique<Core::QtSettingsStore>();
    else
        settings = std::make_unique<Core::QtSettingsStore>(options.settingsFile);
    if (!settings->lastError().isEmpty())
        printError(settings->lastError());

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
    Core::Services services{frontend, *platform, *clock, random, *settings};
    Core::Session session;
    session.appDir = QDir(options.appDir).absolutePath();

    TerminalStartup steps(frontend, *settings, *platform, session);
    switch (Conversation::Startup::runStartup(session, *settings, *clock, steps)) {
    case Conversation::Startup::StartupEnd::LoadFailed:
        return 1;
    case Conversation::Startup::StartupEnd::Registration:
        return kExitIncompleteSettings;
    default:
        break;
    }
    return chat(session, services, options);
}
