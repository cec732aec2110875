#include "RecordCodec.h"

#include "Windows1250.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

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

// Views of the fields of one record; a record rarely has more than ten.
using FieldViews = QVarLengthArray<QByteArrayView, 16>;

constexpr const char* kUnclosedField = "záznamu chybí uzavírací svislítko";

// Cuts the plain text into fields up to `count`; a value runs from its first byte up to the next bar.
// A field without its closing bar ends the cutting and sets `unclosed`; the fields before it stand.
// The fields are views into `plain`: the loader cuts thousands of them at start-up.
FieldViews cutFieldsUntilUnclosed(QByteArrayView plain, int count, bool& unclosed)
{
    FieldViews fields;
    unclosed = false;
    qsizetype pos = 1; // the byte at 0 is skipped unexamined
    while (true) {
        const qsizetype close = pos < plain.size() ? plain.indexOf('|', pos + 1) : -1;
        if (close < 0) {
            unclosed = true;
            break;
        }
        fields.append(plain.sliced(pos, close - pos));
        if (fields.size() == count || close == plain.size() - 1)
            break;
        pos = close + 2;
    }
    return fields;
}

FieldViews cutFields(QByteArrayView plain, int count)
{
    bool unclosed = false;
    FieldViews fields = cutFieldsUntilUnclosed(plain, count, unclosed);
    if (unclosed)
        throw RecordError(kUnclosedField);
    return fields;
}

// A line's plain bytes; most lines fit on the stack.
using PlainBytes = QVarLengthArray<char, 512>;

void unscrambleInto(QByteArrayView stored, std::int16_t key, PlainBytes& plain)
{
    const qsizetype size = stored.size();
    plain.resize(size);
    const auto* in = reinterpret_cast<const unsigned char*>(stored.data());
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // The shift changes only where the position passes a threshold or the key; in between it
    // repeats every kModulus bytes, so each stretch is shifted by a pattern worked out once.
    std::array<qsizetype, 4> ends{kFirstPositionThreshold, kSecondPositionThreshold,
                                  std::clamp<qsizetype>(key, 0, size), size};
    std::sort(ends.begin(), ends.end());
    unsigned reached = 0; // a value above 255 sets bit 8 here
    qsizetype i = 0;
    for (qsizetype end : ends) {
        end = std::min(end, size);
        if (end <= i)
            continue;
        std::array<unsigned, kModulus> shifts{};
        for (int j = 0; j < kModulus; ++j)
            shifts[static_cast<size_t>(j)] = static_cast<unsigned>(shiftAt(static_cast<int>(i + j + 1), key));
        const auto shiftOne = [&](qsizetype at, unsigned shift) {
            const unsigned value = in[at] + shift;
            reached |= value;
            out[at] = static_cast<unsigned char>(value);
        };
        for (; i + kModulus <= end; i += kModulus) {
            shiftOne(i, shifts[0]);
            shiftOne(i + 1, shifts[1]);
            shiftOne(i + 2, shifts[2]);
        }
        for (size_t j = 0; i < end; ++i, ++j)
            shiftOne(i, shifts[j]);
    }
    if (reached > 255)
        throw RecordError("záznam obsahuje bajt mimo povolený rozsah");
}

// The plain bytes of a stored line: copied when scrambled, the line itself when plain.
QByteArrayView plainOf(QByteArrayView stored, std::int16_t key, RecordStorage storage, PlainBytes& buffer)
{
    if (storage == RecordStorage::Plain)
        return stored;
    unscrambleInto(stored, key, buffer);
    return QByteArrayView(buffer.constData(), buffer.size());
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

QByteArray unscramble(QByteArrayView stored, std::int16_t key, RecordStorage storage)
{
    PlainBytes buffer;
    return plainOf(stored, key, storage, buffer).toByteArray();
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

QStringList decodeRecord(QByteArrayView stored, std::int16_t key, std::uint8_t count, RecordStorage storage)
{
    PlainBytes buffer;
    const FieldViews fields = cutFields(plainOf(stored, key, storage, buffer), count);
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

QString decodeField(QByteArrayView stored, std::int16_t key, std::uint8_t index, RecordStorage storage)
{
    PlainBytes buffer;
    const FieldViews fields = cutFields(plainOf(stored, key, storage, buffer), index);
    if (fields.size() < index || fields[index - 1] == " ")
        return {};
    return Windows1250::decode(fields[index - 1]);
}

QList<FieldReading> readFields(QByteArrayView stored, std::int16_t key, std::uint8_t count, RecordStorage storage)
{
    QList<FieldReading> fields(count);
    PlainBytes buffer;
    QByteArrayView plain;
    try {
        plain = plainOf(stored, key, storage, buffer);
    } catch (const RecordError& error) {
        for (FieldReading& field : fields)
            field.failure = QString::fromUtf8(error.what());
        return fields;
    }
    // A field past an unclosed one fails with it; a field past the end of the line is empty.
    bool unclosed = false;
    const FieldViews views = count > 0 ? cutFieldsUntilUnclosed(plain, count, unclosed) : FieldViews();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i < views.size()) {
            if (views[i] != " ")
                fields[i].text = Windows1250::decode(views[i]);
        } else if (unclosed) {
            fields[i].failure = QString::fromUtf8(kUnclosedField);
        }
    }
    return fields;
}

QByteArray encodeRecordLine(const QString& plainText, std::int16_t key)
{
    const auto bytes = Windows1250::encode(plainText);
    if (!bytes)
        throw RecordError("znak nemá kód ve Windows-1250");
    checkRecordText(*bytes);
    return scramble(*bytes, key);
}

QString decodeRecordLine(QByteArrayView stored, std::int16_t key, RecordStorage storage)
{
    PlainBytes buffer;
    return Windows1250::decode(plainOf(stored, key, storage, buffer));
}

QString joinFields(const QStringList& values)
{
    QString text;
    for (const QString& value : values)
        text += QLatin1Char('|') + (value.isEmpty() ? QStringLiteral(" ") : value) + QLatin1Char('|');
    return text;
}

} // namespace Core
