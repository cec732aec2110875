// Build helper, not shipped: a UTF-8 text file with LF line ends becomes Windows-1250 with CR LF.
#include "core/Windows1250.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: drmlik_text1250 IN OUT\n", stderr);
        return 64;
    }
    QFile in(arguments[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[1]), qPrintable(in.errorString()));
        return 1;
    }
    // CR LF becomes LF and one trailing LF is dropped, so "a\nb\n" splits into "a" and "b", never
    // a final empty line, and comes out as "a\r\nb\r\n".
    QByteArray content = in.readAll();
    content.replace("\r\n", "\n");
    if (content.endsWith('\n'))
        content.chop(1);
    const QList<QByteArray> lines = content.split('\n');
    QByteArray out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A fresh stateless decoder per line makes hasError report only this line, and the error
        // names it by a 1-based line number.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(lines[i]);
        const auto bytes = Core::Windows1250::encode(text);
        if (utf8.hasError() || !bytes) {
            std::fprintf(stderr, "%s:%lld: not UTF-8 or a character without a Windows-1250 code\n",
                         qPrintable(arguments[1]), static_cast<long long>(i + 1));
            return 1;
        }
        out += *bytes + "\r\n";
    }
    // Empty input still splits into one empty line, which would write a lone CR LF; clearing keeps
    // empty in, empty out.
    if (content.isEmpty())
        out.clear();
    // QSaveFile writes aside and replaces OUT only on commit, so a failure leaves any existing OUT
    // untouched.
    QSaveFile file(arguments[2]);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[2]), qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
