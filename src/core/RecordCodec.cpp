#include "RecordCodec.h"

#include "Windows1250.h"

#include <atomic>
#include <string>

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

// Every field must be "|value|" with a value of one or more bytes and no bar, fields back to back:
// the reader skips a byte after each closing bar unexamined, so anything else would shift the
// fields silently instead of failing.
void checkRecordText(const QByteArray& plain)
{
    qsizetype pos = 0;
    int field = 1;
    while (true) {
        if (pos >= plain.size() || plain[pos] != '|')
            throw RecordError("záznam má chybný tvar: pole " + std::to_string(field) + " nezačíná znakem \"|\" (znak " +
                              std::to_string(pos + 1) + ")");
        const qsizetype close = plain.indexOf('|', pos + 1);
        if (close < 0)
            throw RecordError("záznam má chybný tvar: poli " + std::to_string(field) + " chybí uzavírací \"|\"");
        if (close == pos + 1)
            throw RecordError("záznam má chybný tvar: pole " + std::to_string(field) +
                              " je prázdné (prázdná hodnota se píše jako jedna mezera)");
        pos = close + 1;
        if (pos == plain.size())
            return;
        ++field;
    }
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
    checkRecordText(*bytes);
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
