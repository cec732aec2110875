// drmlik-chat: the bot in a terminal, and the way end-to-end tests drive it.
#include "TerminalFrontend.h"
#include "TerminalRegistration.h"
#include "TerminalLoadProgress.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "engine/Startup.h"
#include "engine/TurnPipeline.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"
#include "platform/DryRunPlatform.h"
#include "platform/LinuxPlatform.h"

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
    const QByteArray bytes = (text + u"\n"_s).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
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

void printDiagnostics(const Engine::ConversationState& s)
{
    TerminalFrontend::printLine(u"# tag="_s + s.answerTag + u" mood="_s + s.moodNumbersText() + u" label="_s +
                                s.moodLabel + u" level="_s + QString::number(s.moodLevel));
}

// Reads the input line by line; returns the exit code.
int chat(Engine::Session& session, Engine::Services& services, const Options& options)
{
    const bool prompt = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    while (true) {
        if (prompt)
            std::fputs((session.state.user.name + u" : "_s).toUtf8().constData(), stdout);
        std::fflush(stdout);
        const std::optional<QString> line = TerminalFrontend::readLine();
        if (!line)
            break;
        session.state.inputText = line->left(kInputLineLimit);
        const Engine::TurnEnd end = Engine::runTurn(session, services);
        if (options.diagnostics && end == Engine::TurnEnd::Continue)
            printDiagnostics(session.state);
        switch (end) {
        case Engine::TurnEnd::Continue:
            continue;
        case Engine::TurnEnd::EndAfterTurn:
        case Engine::TurnEnd::EndAtOnce:
            return 0;
        case Engine::TurnEnd::CloseWindow:
            break;
        case Engine::TurnEnd::Reregister: {
            const QString error = Engine::closeMainWindow(session, services);
            if (!error.isEmpty())
                printError(error);
            return kExitIncompleteSettings;
        }
        }
        break;
    }
    const QString error = Engine::closeMainWindow(session, services);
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

    std::unique_ptr<Engine::SettingsStore> settings;
    if (options.settingsFile.isEmpty())
        settings = std::make_unique<Engine::QtSettingsStore>();
    else
        settings = std::make_unique<Engine::QtSettingsStore>(options.settingsFile);
    if (!settings->lastError().isEmpty())
        printError(settings->lastError());

    std::unique_ptr<Engine::Clock> clock;
    if (options.now)
        clock = std::make_unique<Engine::FixedClock>(*options.now);
    else
        clock = std::make_unique<Engine::SystemClock>();
    const auto seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::Random random(seed);

    std::unique_ptr<Platform::Platform> platform;
    if (options.dryRun)
        platform = std::make_unique<Platform::DryRunPlatform>([](const QString& line) { TerminalFrontend::printLine(line); });
    else
        platform = std::make_unique<Platform::LinuxPlatform>();

    TerminalFrontend frontend(isatty(STDIN_FILENO), isatty(STDOUT_FILENO));
    Engine::Services services{frontend, *platform, *clock, random, *settings};
    Engine::Session session;
    session.appDir = QDir(options.appDir).absolutePath();

    Engine::Startup::restoreMood(session, *settings);
    Knowledge::setPlainRecordFiles(false);
    try {
        Knowledge::SilentLoadProgress silent;
        std::optional<TerminalLoadProgress> shown;
        if (isatty(STDERR_FILENO))
            shown.emplace();
        Knowledge::loadKnowledge(session.appDir, session.knowledge,
                                 shown ? static_cast<Knowledge::LoadProgress&>(*shown) : silent);
        session.knowledgeLoaded = true;
    } catch (const Knowledge::LoadFailure& failure) {
        printError(Knowledge::loadFailureLines(failure).join(u'\n'));
        return 1;
    }
    if (const QString error = Engine::Startup::prepareWritableFiles(session); !error.isEmpty())
        printError(error);
    if (!Engine::settingsComplete(*settings)) {
        const QString message = u"Pravděpodobně máte novou verzi programu, zkontrolujte prosím nastavení."_s;
        if (!isatty(STDIN_FILENO)) {
            printError(u"[Nová verze] "_s + message);
            return kExitIncompleteSettings;
        }
        frontend.messageBox(message, u"Nová verze"_s, Engine::Buttons::Ok);
        if (!registerInTerminal(frontend, *settings, *platform, session.appDir))
            return kExitIncompleteSettings;
    }
    Engine::Startup::restoreProfile(session, *settings);
    if (const QString error = Engine::Startup::startTranscript(session, *clock); !error.isEmpty())
        printError(error);

    return chat(session, services, options);
}
