#include "Windows1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace Core::Windows1250 {

namespace {
constexpr const char* kName = "windows-1250";
}

std::optional<QByteArray> encode(const QString& text)
{
    QStringEncoder encoder(kName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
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
        const int len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const auto one = encode(text.mid(i, len));
        bytes += one ? *one : QByteArray("?");
        i += len - 1;
    }
    return bytes;
}

QString decode(QByteArrayView bytes)
{
    // Opening a converter costs far more than decoding a field, and the loader decodes
    // thousands of fields at start-up. The code page maps each byte on its own, so a table
    // filled once by the converter decodes exactly as the converter does.
    static const std::optional<std::array<char16_t, 256>> table = []() -> std::optional<std::array<char16_t, 256>> {
        std::array<char16_t, 256> units{};
        for (int byte = 0; byte < 256; ++byte) {
            QStringDecoder decoder(kName, QStringConverter::Flag::Stateless);
            const QString one = decoder.decode(QByteArray(1, static_cast<char>(byte)));
            if (one.size() != 1)
                return std::nullopt;
            units[static_cast<size_t>(byte)] = one[0].unicode();
        }
        return units;
    }();
    if (!table) {
        QStringDecoder decoder(kName, QStringConverter::Flag::Stateless);
        return decoder.decode(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar((*table)[static_cast<unsigned char>(bytes[i])]);
    return text;
}

} // namespace Core::Windows1250
