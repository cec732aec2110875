/*
 * Converts text to and from the Windows-1250 code page through Qt's string converters, using a
 * fresh stateless converter on each call so nothing carries over between calls.
 */
#include "Windows1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Knowledge::Windows1250 {

namespace {
constexpr const char* kName = "windows-1250";
}

std::optional<QByteArray> encode(const QString& text)
{
    QStringEncoder encoder(kName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    // hasError catches characters the code page cannot hold; isValid fails when Qt has no
    // converter for this name.
    if (encoder.hasError() || !encoder.isValid())
        return std::nullopt;
    return bytes;
}

QByteArray encodeLossy(const QString& text)
{
    if (auto whole = encode(text))
        return *whole;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is encoded as one unit, so an unencodable character that needs two code
        // units becomes a single "?".
        const int len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const auto one = encode(text.mid(i, len));
        bytes += one ? *one : QByteArray("?");
        i += len - 1;
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    QStringDecoder decoder(kName, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace Knowledge::Windows1250
