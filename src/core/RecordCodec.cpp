#include "RecordCodec.h"

#include "Windows1250.h"

namespace Core {

namespace {

// The scramble's constants. Every shift lies between 6 and 11, so each byte from 0x20 up stores
// as 21 or more: never CR, never LF, never below 0.
constexpr int kModulus = 3;
constexpr int kFirstAddend = 7;
constexpr int kSecondAddend = 11;
constexpr int kKeyThreshold = 50;
constexpr int kFirstPositionThreshold = 40;
constexpr int kSecondPositionThreshold = 90;

int shiftAt(int p, int k)
{
    const bool keyEven = k % 2 == 0;
    const bool onModulus = p % kModulus == 0;
    if (keyEven == onModulus)
        return kFirstAddend - (((k < kKeyThreshold) != (p > kFirstPositionThreshold)) ? 1 : 0);
    return kSecondAddend - (((p > k) != (p > kSecondPositionThreshold)) ? 1 : 0);
}

// Cuts the plain text into fields up to `count`; a value runs from its first byte up to the next bar.
// The fields are views into `plain`: the loader cuts thousands of them at start-up.
QList<QByteArrayView> cutFields(const QByteArray& plain, int count)
{
    QList<QByteArrayView> fields;
    qsizetype pos = 1; // the byte at 0 is skipped unexamined
    while (true) {
        if (pos >= plain.size())
            throw RecordError("záznamu chybí uzavírací svislítko");
        const qsizetype close = plain.indexOf('|', pos + 1);
        if (close < 0)
            throw RecordError("záznamu chybí uzavírací svislítko");
        fields.append(QByteArrayView(plain).sliced(pos, close - pos));
        if (fields.size() == count || close == plain.size() - 1)
            break;
        pos = close + 2;
    }
    return fields;
}

} // namespace

QByteArray unscramble(const QByteArray& stored, std::int16_t key, RecordStorage storage)
{
    if (storage == RecordStorage::Plain)
        return stored;
    QByteArray plain(stored.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const int value = static_cast<unsigned char>(stored[i]) + shiftAt(static_cast<int>(i + 1), key);
        if (value > 255)
            throw RecordError("záznam obsahuje bajt mimo povolený rozsah");
        plain[i] = static_cast<char>(value);
    }
    return plain;
}

QByteArray scramble(const QByteArray& plain, std::int16_t key)
{
    QByteArray stored(plain.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const int value = static_cast<unsigned char>(plain[i]) - shiftAt(static_cast<int>(i + 1), key);
        if (value < 0 || value == '\r' || value == '\n')
            throw RecordError("znak nelze v záznamu uložit");
        stored[i] = static_cast<char>(value);
    }
    return stored;
}

QStringList decodeRecord(const QByteArray& stored, std::int16_t key, std::uint8_t count, RecordStorage storage)
{
    const QByteArray plain = unscramble(stored, key, storage);
    const QList<QByteArrayView> fields = cutFields(plain, count);
    QStringList result;
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (i < fields.size() && fields[i] != " ")
            result.append(Windows1250::decode(fields[i]));
        else
            result.append(QString());
    }
    return result;
}

QString decodeField(const QByteArray& stored, std::int16_t key, std::uint8_t index, RecordStorage storage)
{
    const QByteArray plain = unscramble(stored, key, storage);
    const QList<QByteArrayView> fields = cutFields(plain, index);
    if (fields.size() < index || fields[index - 1] == " ")
        return {};
    return Windows1250::decode(fields[index - 1]);
}

QByteArray encodeRecordLine(const QString& plainText, std::int16_t key)
{
    const auto bytes = Windows1250::encode(plainText);
    if (!bytes)
        throw RecordError("znak nemá kód ve Windows-1250");
    if (bytes->size() < 3 || !bytes->startsWith('|') || !bytes->endsWith('|'))
        throw RecordError("záznam má chybný tvar");
    cutFields(*bytes, 255);
    return scramble(*bytes, key);
}

QString decodeRecordLine(const QByteArray& stored, std::int16_t key, RecordStorage storage)
{
    return Windows1250::decode(unscramble(stored, key, storage));
}

QString joinFields(const QStringList& values)
{
    QString text;
    for (const QString& value : values)
        text += QLatin1Char('|') + (value.isEmpty() ? QStringLiteral(" ") : value) + QLatin1Char('|');
    return text;
}

} // namespace Core
