/*
 * Checks the record line codec. Plain text is encoded to Windows-1250, then each byte is shifted
 * by scramble according to its position and the line's key; the decoders reverse this and split
 * the bar-delimited fields. stored() performs the first two steps, so each test feeds
 * decodeRecord, decodeField or readFields lines shaped as stored files hold them. Further tests
 * cover the field-splitting cases, malformed and out-of-range lines, the plain storage mode, what
 * the encoder refuses and agreement of the built-in code page with Qt's converter.
 */
#include "core/RecordCodec.h"
#include "core/Windows1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace Core;


namespace {

QByteArray stored(const QString& plain, std::int16_t key)
{
    // The optional is dereferenced without a check, so every plain string passed here must be
    // encodable in Windows-1250.
    return scramble(*Windows1250::encode(plain), key);
}

} // namespace

// Every storable plain byte, at every position a record can reach and every key a file can
// reach, must store as a byte that keeps the line a line: within 0–255, never CR, never LF.
TEST(RecordCodec, EveryPlainByteStoresOutsideLineBreaksAndDecodesBack)
{
    // A line of 255 identical bytes reaches every position a record can have. The loop starts at
    // 0x20 because encodeRecordLine rejects control bytes.
    QByteArray plain(255, Qt::Uninitialized);
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        plain.fill(static_cast<char>(byte));
        for (int key = 1; key <= 1000; ++key) {
            const QByteArray line = scramble(plain, static_cast<std::int16_t>(key));
            ASSERT_EQ(line.size(), plain.size());
            for (qsizetype p = 0; p < line.size(); ++p) {
                const auto b = static_cast<unsigned char>(line[p]);
                ASSERT_TRUE(b != '\r' && b != '\n') << "byte " << byte << " position " << p + 1 << " key " << key;
            }
            ASSERT_EQ(unscramble(line, static_cast<std::int16_t>(key)), plain) << "byte " << byte << " key " << key;
        }
    }
}

TEST(RecordCodec, ShiftDependsOnPositionAndKeyOnly)
{
    // The same text under keys 1 and 2 must store differently, and decoding with the wrong key
    // must not give the text back.
    const QByteArray a = stored(u"|red||green||blue|"_s, 1);
    const QByteArray b = stored(u"|red||green||blue|"_s, 2);
    EXPECT_NE(a, b);
    EXPECT_NE(decodeRecordLine(a, 2), u"|red||green||blue|"_s);
    // The same byte at the same position shifts the same way whatever its neighbours.
    const QByteArray x = stored(u"|aaaa|"_s, 7);
    const QByteArray y = stored(u"|abca|"_s, 7);
    // Index 1 and index 4 hold an a in both strings, so their stored bytes must match although the
    // bytes between them differ.
    EXPECT_EQ(x[1], y[1]);
    EXPECT_EQ(x[4], y[4]);
}

struct DecodeCase
{
    const char* name;
    QString plain;
    int count;
    QStringList record;
};

class DecodeRecordCases : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeRecordCases, Decodes)
{
    const DecodeCase& c = GetParam();
    // Each case is checked under several keys up to 1000, so splitting must not depend on the key.
    for (std::int16_t key : {std::int16_t{1}, std::int16_t{2}, std::int16_t{77}, std::int16_t{1000}})
        EXPECT_EQ(decodeRecord(stored(c.plain, key), key, static_cast<std::uint8_t>(c.count)), c.record)
            << c.name << " key " << key;
}

// Each field is one skipped opening character, then a first character taken as is, then text up to
// the next bar. A lone blank reads as empty, missing trailing fields read as empty and anything
// past the wanted count is ignored. ||||x| therefore yields "|" (skip, take the bar, close) and
// then x.
INSTANTIATE_TEST_SUITE_P(
    RecordCodec, DecodeRecordCases,
    ::testing::Values(
        DecodeCase{"three", u"|red||green||blue|"_s, 3, {u"red"_s, u"green"_s, u"blue"_s}},
        DecodeCase{"fewerWanted", u"|red||green||blue|"_s, 2, {u"red"_s, u"green"_s}},
        DecodeCase{"blankIsEmpty", u"|red|| ||blue|"_s, 3, {u"red"_s, QString(), u"blue"_s}},
        DecodeCase{"leadingBlankKept", u"| x||y|"_s, 2, {u" x"_s, u"y"_s}},
        DecodeCase{"missingFieldsEmpty", u"|a||b|"_s, 5, {u"a"_s, u"b"_s, QString(), QString(), QString()}},
        DecodeCase{"restNotExamined", u"|a||b||c||d|e"_s, 3, {u"a"_s, u"b"_s, u"c"_s}},
        DecodeCase{"skippedCharactersUnexamined", u"#red|?blue|"_s, 2, {u"red"_s, u"blue"_s}},
        DecodeCase{"diacritics", u"|Sněžka||Krkonoše|"_s, 2, {u"Sněžka"_s, u"Krkonoše"_s}},
        // A value's first character is taken whatever it is, even a bar.
        DecodeCase{"barAsFirstCharacter", u"||||x|"_s, 2, {u"|"_s, u"x"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordCodec, DecodeFieldReturnsOneFieldAsWritten)
{
    // Field 2 holds a lone blank and reads as empty; field 4 lies past the last bar and reads as
    // empty too. A blank followed by text is kept.
    const QByteArray line = stored(u"|red|| ||blue|"_s, 5);
    EXPECT_EQ(decodeField(line, 5, 1), u"red"_s);
    EXPECT_EQ(decodeField(line, 5, 2), QString());
    EXPECT_EQ(decodeField(line, 5, 3), u"blue"_s);
    EXPECT_EQ(decodeField(line, 5, 4), QString());
    EXPECT_EQ(decodeField(stored(u"| x|"_s, 3), 3, 1), u" x"_s);
}

TEST(RecordCodec, MalformedLinesFail)
{
    // Each line breaks off inside a field that is asked for: no closing bar, no character after
    // the opening bar, or nothing after the second opening bar. An empty line fails even for field
    // 1.
    for (const QString& plain : {u"|red||blue"_s, u"|"_s, u"|red||"_s, u"x"_s}) {
        const QByteArray line = stored(plain, 4);
        EXPECT_THROW(decodeRecord(line, 4, 3), RecordError) << plain.toStdString();
        EXPECT_THROW(decodeField(line, 4, 2), RecordError) << plain.toStdString();
    }
    EXPECT_THROW(decodeRecord(QByteArray(), 1, 1), RecordError);
    EXPECT_THROW(decodeField(QByteArray(), 1, 1), RecordError);
}

TEST(RecordCodec, ByteBeyond255Fails)
{
    // Three 0xFF bytes under key 1 unscramble beyond 255 and must throw rather than wrap into a
    // byte.
    const QByteArray line("\xFF\xFF\xFF", 3);
    EXPECT_THROW(decodeRecord(line, 1, 1), RecordError);
    EXPECT_THROW(decodeField(line, 1, 1), RecordError);
}

// One pass over the line must read every field as reading that field alone does.
TEST(RecordCodec, ReadingAllFieldsAgreesWithReadingEachField)
{
    QList<QByteArray> lines{QByteArray(), QByteArray("\xFF\xFF\xFF", 3)};
    for (const QString& plain : {u"|red|| ||blue|"_s, u"|red||blue"_s, u"|"_s, u"|red||"_s, u"x"_s, u"|a||b||c||d||e|"_s,
                                 u"||||x|"_s, u"|Žluťoučký||kůň|"_s})
        lines << stored(plain, 6);
    for (const QByteArray& line : lines) {
        // readFields never throws. Each entry carries either the text or the error message that
        // decodeField raises for that index, and the two are compared message for message.
        const QList<FieldReading> all = readFields(line, 6, 5);
        ASSERT_EQ(all.size(), 5);
        for (std::uint8_t index = 1; index <= 5; ++index) {
            FieldReading one;
            try {
                one.text = decodeField(line, 6, index);
            } catch (const RecordError& error) {
                one.failure = QString::fromUtf8(error.what());
            }
            EXPECT_EQ(all[index - 1].text, one.text) << line.toHex().toStdString() << " field " << int(index);
            EXPECT_EQ(all[index - 1].failure, one.failure) << line.toHex().toStdString() << " field " << int(index);
        }
    }
}

TEST(RecordCodec, PlainStorageReadsLinesAsTheyAre)
{
    // Plain storage skips unscrambling, so the key has no effect on an unshifted Windows-1250
    // line.
    const QByteArray line = *Windows1250::encode(u"|red||zelená|"_s);
    for (std::int16_t key : {std::int16_t{1}, std::int16_t{2}, std::int16_t{999}})
        EXPECT_EQ(decodeRecord(line, key, 2, RecordStorage::Plain), (QStringList{u"red"_s, u"zelená"_s}));
}

TEST(RecordCodec, EncoderRejectsWhatCannotBeStored)
{
    EXPECT_THROW(encodeRecordLine(u"|Ωmega|"_s, 1), RecordError);  // no Windows-1250 code
    EXPECT_THROW(encodeRecordLine(u"red||blue|"_s, 1), RecordError); // no opening bar
    EXPECT_THROW(encodeRecordLine(u"|red||blue"_s, 1), RecordError); // no closing bar
    EXPECT_THROW(encodeRecordLine(u"|a\tb|"_s, 1), RecordError);     // control byte
    EXPECT_THROW(encodeRecordLine(QString(), 1), RecordError);
    // joinFields writes an empty field as a lone blank, which decoding turns back into an empty
    // field.
    const QString text = joinFields({u"Sněžka"_s, QString(), u"1603"_s});
    EXPECT_EQ(text, u"|Sněžka|| ||1603|"_s);
    EXPECT_EQ(decodeRecordLine(encodeRecordLine(text, 12), 12), text);
}

// The code page's own table must read and write exactly as the system's converter does.
TEST(RecordCodec, CodePageTableAgreesWithTheSystemConverter)
{
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte.append(static_cast<char>(byte));
    QStringDecoder decoder("windows-1250", QStringConverter::Flag::Stateless);
    ASSERT_TRUE(decoder.isValid());
    EXPECT_EQ(Windows1250::decode(everyByte), decoder.decode(everyByte));
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const QString one(QChar(static_cast<char16_t>(unit)));
        // A fresh encoder for each code unit keeps its error flag about that unit alone.
        QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
        const QByteArray expected = encoder.encode(one);
        const std::optional<QByteArray> got = Windows1250::encode(one);
        ASSERT_EQ(got.has_value(), !encoder.hasError()) << "U+" << std::hex << static_cast<unsigned>(unit);
        if (got) {
            ASSERT_EQ(*got, expected) << "U+" << std::hex << static_cast<unsigned>(unit);
        }
    }
    // Unmappable characters become ?, and the emoji, which is two UTF-16 units, becomes a single
    // ?.
    EXPECT_EQ(Windows1250::encodeLossy(u"Žluťoučký kůň – Ω \U0001F600!"_s), "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2 \x96 ? ?!");
}
