// drmlik-dbf: packs plain record text into record files and unpacks them again.
#include "DrmlikVersion.h"
#include "core/RecordCodec.h"
#include "core/RecordFile.h"
#include "core/ConsoleText.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdio>
#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kExitError = 1;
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
    const bool opened = path.isEmpty() ? file.open(stdin, QIODevice::ReadOnly)
                                       : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        printError(u"Nelze číst soubor '"_s + path + u"': "_s + file.errorString());
        return std::nullopt;
    }
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        printError(u"Nelze číst soubor '"_s + path + u"': "_s + file.errorString());
        return std::nullopt;
    }
    return content;
}

bool writeStdout(const QByteArray& bytes)
{
    const size_t written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        printError(u"Nelze zapsat soubor '"_s + path + u"': "_s + file.errorString());
        return false;
    }
    return true;
}

QString lineError(qsizetype line, const QString& what)
{
    return u"Řádek "_s + QString::number(line) + u": "_s + what;
}

int pack(const QString& in, const QString& out)
{
    const std::optional<QByteArray> input = readInput(in);
    if (!input)
        return kExitError;
    const QList<QByteArray> lines = Core::splitLines(*input);
    QByteArray stored;
    qsizetype records = 0; // the key of a record is its line in the packed file, comments left out
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype number = i + 1;
        // A "#" line is a note for whoever edits the source, such as the date a fact holds for.
        if (lines[i].startsWith('#'))
            continue;
        ++records;
        if (records > std::numeric_limits<std::int16_t>::max()) {
            printError(lineError(number, u"soubor záznamů pojme nejvýš 32767 řádků."_s));
            return kExitError;
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(lines[i]);
        if (utf8.hasError()) {
            printError(lineError(number, u"neplatné UTF-8."_s));
            return kExitError;
        }
        try {
            stored += Core::encodeRecordLine(text, static_cast<std::int16_t>(records));
        } catch (const Core::RecordError& error) {
            printError(lineError(number, QString::fromUtf8(error.what())));
            return kExitError;
        }
        stored += "\r\n";
    }
    return writeOutput(out, stored) ? 0 : kExitError;
}

int unpack(const QString& in)
{
    const std::optional<QByteArray> input = readInput(in);
    if (!input)
        return kExitError;
    const QList<QByteArray> lines = Core::splitLines(*input);
    QByteArray plain;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype number = i + 1;
        if (number > std::numeric_limits<std::int16_t>::max()) {
            printError(lineError(number, u"soubor záznamů pojme nejvýš 32767 řádků."_s));
            return kExitError;
        }
        try {
            const auto key = static_cast<std::int16_t>(number);
            // Cutting the fields proves the line is a whole record, not just bytes in range.
            Core::decodeRecord(lines[i], key, 255);
            plain += Core::decodeRecordLine(lines[i], key).toUtf8();
        } catch (const Core::RecordError& error) {
            printError(lineError(number, QString::fromUtf8(error.what())));
            return kExitError;
        }
        plain += '\n';
    }
    return writeStdout(plain) ? 0 : (printError(u"Zápis na standardní výstup selhal."_s), kExitError);
}

int run(const QStringList& arguments)
{
    const QString command = arguments.value(0);
    if (command == u"pack" && arguments.size() <= 3)
        return pack(arguments.value(1), arguments.value(2));
    if (command == u"unpack" && arguments.size() <= 2)
        return unpack(arguments.value(1));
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
    QCoreApplication app(argc, argv);
    const int exitCode = run(QCoreApplication::arguments().mid(1));
    // Text that did not get out (a full disk) is a failure.
    if (exitCode == 0 && !Core::stdoutWritten(u"drmlik-dbf"_s))
        return kExitError;
    return exitCode;
}
