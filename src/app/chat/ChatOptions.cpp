/*
 * Turns the drmlik-chat command line into Options, or into an early stop with text to print. The
 * option objects are declared once and feed both the parser and the hand-built usage text.
 * parseChatOptions checks the syntax first, then help, then version, and only then fills the
 * options and validates --now and --seed. Every failure sets exitCode to kExitUsage and appends
 * the usage text to error. Help and version set exitCode 0 and put their text in output. A run
 * that may go on to chat leaves exitCode empty.
 */
#include "ChatOptions.h"

#include "DrmlikVersion.h"
#include "core/AppPaths.h"

#include <QCommandLineParser>

using namespace Qt::Literals::StringLiterals;

namespace {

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

// Builds the help text from the same option objects the parser gets. One-letter names get one dash
// and longer ones two, so kHelp gives "  -h, --help". leftJustified pads each left part to 34
// columns but never cuts a longer one.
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
    // Drops the final line break, so each caller decides how the text ends.
    text.chop(1);
    return text;
}

} // namespace

ParsedOptions parseChatOptions(const QStringList& arguments)
{
    ParsedOptions parsed;
    Options& options = parsed.options;
    QCommandLineParser parser;
    // In this mode a word after a single dash, such as -help, reads as --help rather than as the
    // letters -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({kAppDir, kSettings, kNow, kSeed, kDiagnostics, kDryRun, kSpeak, kHelp, kVersion});
    // A parse failure and a stray positional argument are both usage errors. The message names one
    // cause: unknown options first, then arguments, and otherwise a missing value.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        if (!parser.unknownOptionNames().isEmpty())
            parsed.error = u"Neznámá volba: "_s + parser.unknownOptionNames().join(u", "_s);
        else if (!parser.positionalArguments().isEmpty())
            parsed.error = u"Nečekaný argument: "_s + parser.positionalArguments().join(u' ');
        else
            parsed.error = u"Volbě chybí hodnota."_s;
        parsed.error += u'\n' + usage();
        parsed.exitCode = kExitUsage;
        return parsed;
    }
    // Help and version are looked at only after a clean parse, help first, so "--help --version"
    // prints the help.
    if (parser.isSet(kHelp)) {
        parsed.output = usage();
        parsed.exitCode = 0;
        return parsed;
    }
    if (parser.isSet(kVersion)) {
        parsed.output = QStringLiteral("drmlik-chat " DRMLIK_VERSION);
        parsed.exitCode = 0;
        return parsed;
    }
    // Without --app-dir the folder comes from Core::defaultAppDir. settingsFile stays empty when
    // --settings is not given.
    options.appDir = parser.isSet(kAppDir) ? parser.value(kAppDir) : Core::defaultAppDir();
    options.settingsFile = parser.value(kSettings);
    options.diagnostics = parser.isSet(kDiagnostics);
    options.dryRun = parser.isSet(kDryRun);
    options.speak = parser.isSet(kSpeak);
    if (parser.isSet(kNow)) {
        // The text must match the format exactly: "2026-12-12 10:00:00" is accepted, while
        // "2026-12-12" alone gives an invalid time and a usage error.
        const QDateTime at = QDateTime::fromString(parser.value(kNow), u"yyyy-MM-dd HH:mm:ss"_s);
        if (!at.isValid()) {
            parsed.error = u"Neplatný čas pro --now: "_s + parser.value(kNow) + u"\n"_s + usage();
            parsed.exitCode = kExitUsage;
            return parsed;
        }
        options.now = at;
    }
    if (parser.isSet(kSeed)) {
        bool ok = false;
        // Only a decimal number that fits in 64 bits is accepted; other text or an overflow sets
        // ok to false.
        const qulonglong n = parser.value(kSeed).toULongLong(&ok);
        if (!ok) {
            parsed.error = u"Neplatné číslo pro --seed: "_s + parser.value(kSeed) + u"\n"_s + usage();
            parsed.exitCode = kExitUsage;
            return parsed;
        }
        options.seed = n;
    }
    // Here exitCode is still empty, which tells the caller to start chatting.
    return parsed;
}

