// drmlik-dbf: packs plain record text into record files and unpacks them again.
#include "DrmlikVersion.h"
#include "Packing.h"
#include "core/ConsoleText.h"
#include "core/SafeFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kExitError = 1;
// 64 is the value sysexits.h gives EX_USAGE, returned for any argument list that run does not
// accept.
constexpr int kExitUsage = 64;

void printError(const QString& text)
{
    Core::writeUtf8(stderr, text + u"\n"_s);
}

QString usage()
{
    return u"Použití: drmlik-dbf pack [VSTUP [VÝSTUP]]\n"
           u"        drmlik-dbf unpack [VSTUP]\n"
           u"        drmlik-dbf --help | --version\n"
           u"pack: čistý text záznamů (UTF-8, např. |red||green||blue|) na soubor záznamů;\n"
           u"      řádek začínající znakem # je poznámka a do souboru se nezapíše;\n"
           u"unpack: soubor záznamů zpět na čistý text (UTF-8)."_s;
}

std::optional<QByteArray> readInput(const QString& path)
{
    QFile file;
    // An empty path means stdin. Otherwise the comma expression sets the file name and then opens
    // it. An empty path also shows as '' in the error message.
    const bool opened = path.isEmpty() ? file.open(stdin, QIODevice::ReadOnly)
                                       : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        printError(u"Nelze číst soubor '"_s + path + u"': "_s + file.errorString());
        return std::nullopt;
    }
    QByteArray content = file.readAll();
    // readAll can return partial data on failure, so the device error is checked afterwards and
    // partial input is never converted.
    if (file.error() != QFileDevice::NoError) {
        printError(u"Nelze číst soubor '"_s + path + u"': "_s + file.errorString());
        return std::nullopt;
    }
    return content;
}

bool writeStdout(const QByteArray& bytes)
{
    const size_t written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // True only when every byte was accepted and the flush succeeded; a short write or a failed
    // flush both count as failure.
    return written == static_cast<size_t>(bytes.size()) && std::fflush(stdout) == 0;
}

// The whole output is built first, so a bad line leaves no file behind; the file itself is
// replaced in one step so that a crash never leaves half a record file.
bool writeOutput(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty()) {
        if (!writeStdout(bytes)) {
            printError(u"Zápis na standardní výstup selhal."_s);
            return false;
        }
        return true;
    }
    Core::removeLeftoverCopies(path);
    // The new file gets owner read/write and read for group and others (0644).
    const QString reason = Core::saveWholeFile(path, bytes,
                                               QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!reason.isEmpty()) {
        printError(Core::cannotWriteMessage(path, reason));
        return false;
    }
    return true;
}

int pack(const QString& in, const QString& out)
{
    const std::optional<QByteArray> input = readInput(in);
    if (!input)
        return kExitError;
    const Dbf::Converted stored = Dbf::packRecords(*input);
    if (!stored.error.isEmpty()) {
        printError(stored.error);
        return kExitError;
    }
    // Conversion errors are reported before anything is written, so a bad line never touches the
    // output file.
    return writeOutput(out, stored.bytes) ? 0 : kExitError;
}

int unpack(const QString& in)
{
    const std::optional<QByteArray> input = readInput(in);
    if (!input)
        return kExitError;
    const Dbf::Converted plain = Dbf::unpackRecords(*input);
    if (!plain.error.isEmpty()) {
        printError(plain.error);
        return kExitError;
    }
    // Unpacking has no output path: the text always goes to stdout.
    return writeStdout(plain.bytes) ? 0 : (printError(u"Zápis na standardní výstup selhal."_s), kExitError);
}

int run(const QStringList& arguments)
{
    const QString command = arguments.value(0);
    // pack takes at most two paths; value() gives an empty string for a missing one, which selects
    // stdin and stdout.
    if (command == u"pack" && arguments.size() <= 3)
        return pack(arguments.value(1), arguments.value(2));
    if (command == u"unpack" && arguments.size() <= 2)
        return unpack(arguments.value(1));
    // Help and version are honoured only as the sole argument; "--help x" falls through to usage
    // on stderr with 64.
    if ((command == u"--help" || command == u"-h") && arguments.size() == 1) {
        Core::writeUtf8(stdout, usage() + u"\n"_s);
        return 0;
    }
    if (command == u"--version" && arguments.size() == 1) {
        Core::writeUtf8(stdout, QStringLiteral("drmlik-dbf " DRMLIK_VERSION "\n"));
        return 0;
    }
    printError(usage());
    return kExitUsage;
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // A file grown to the size limit fails the write, which is undone, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    // The program name is dropped, so the command is element 0.
    const int exitCode = run(QCoreApplication::arguments().mid(1));
    // Text that did not get out (a full disk) is a failure.
    if (exitCode == 0 && !Core::stdoutWritten(u"drmlik-dbf"_s))
        return kExitError;
    // Nonzero codes pass through unchanged; only a successful run is downgraded by a failed stdout
    // check.
    return exitCode;
}
