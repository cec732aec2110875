// Saves the program list, teaching templates, the questionnaire's answers and the terminal's
// history over and over, as the desktop windows and the terminal do, and reports each finished
// save on stdout; the kill test ends it with SIGKILL at random moments.
#include "core/HistoryFile.h"
#include "core/ProgramListFile.h"
#include "core/SettingsStore.h"
#include "teaching/TeachingConsole.h"
#include "turn/Registration.h"

#include <QCoreApplication>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

Core::ProgramList listOf(int entries)
{
    Core::ProgramList list;
    for (int i = 1; i <= entries; ++i)
        list.entries << Core::ProgramEntry{u"Hra %1"_s.arg(i), u"hra%1"_s.arg(i), u"/usr/bin/hra%1"_s.arg(i), 1, 0};
    return list;
}

} // namespace

// Usage: kill-driver APP_DIR FIRST — saves lists of FIRST … FIRST+39 entries, one template, one
// questionnaire (names and salutations numbered alike) and one history line each.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 64;
    const QString appDir = QString::fromLocal8Bit(argv[1]);
    const int first = QByteArray(argv[2]).toInt();
    for (int n = first; n < first + 40; ++n) {
        const QString error = Core::saveProgramList(listOf(n), appDir + u"/databaze/programy.dbf"_s);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return 1;
        }
        std::printf("P %d\n", n);
        std::fflush(stdout);
        Teaching::TeachingFields fields;
        fields.keywords[0] = u"slovo%1"_s.arg(n);
        fields.answer = u"Odpověď %1."_s.arg(n);
        fields.moreAnswers.fill(u"Jiná %1."_s.arg(n));
        fields.tag = u"test"_s;
        const Teaching::TeachingResult result =
            Teaching::saveTemplate(appDir, Teaching::TemplateButton::StatementClassic, fields);
        if (!result.saved) {
            std::fprintf(stderr, "%s\n", result.message.toUtf8().constData());
            return 1;
        }
        std::printf("T %d\n", n);
        std::fflush(stdout);
        Core::QtSettingsStore settings(appDir + u"/settings.ini"_s);
        const QString number = QString::number(n);
        const QString asked = Conversation::writeRegistration(
            {u"Petr"_s + number, u"01.05"_s, u"Petře"_s + number, u"Muž"_s, u"Jan"_s + number, u"Honzo"_s + number},
            settings);
        if (!asked.isEmpty()) {
            std::fprintf(stderr, "%s\n", asked.toUtf8().constData());
            return 1;
        }
        std::printf("R %d\n", n);
        std::fflush(stdout);
        if (const QString error = Core::saveHistoryLine(appDir + u"/historie"_s, "veta " + QByteArray::number(n), 500);
            !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return 1;
        }
        std::printf("H %d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
