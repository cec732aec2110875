// Arbitrary stored lines, keys and field counts through the record decoder; arbitrary plain
// lines through the encoder, which must decode back to what it stored.
#include "core/RecordCodec.h"
#include "core/Windows1250.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const auto key = static_cast<std::int16_t>(data[0] | data[1] << 8);
    const std::uint8_t count = data[2] == 0 ? 1 : data[2];
    const QByteArray line(reinterpret_cast<const char*>(data + 3), static_cast<qsizetype>(size - 3));

    Knowledge::setPlainRecordFiles(key % 7 == 0);
    try {
        const QStringList fields = Knowledge::decodeRecord(line, key, count);
        if (fields.size() != count)
            std::abort();
        const QString field = Knowledge::decodeField(line, key, count);
        if (!(field == fields.last() || (fields.last().isEmpty() && field == QStringLiteral(" "))))
            std::abort();
    } catch (const Knowledge::RecordError&) {
    }
    Knowledge::setPlainRecordFiles(false);

    const QString plain = Knowledge::Windows1250::decode(line);
    try {
        const QByteArray stored = Knowledge::encodeRecordLine(plain, key);
        if (stored.contains('\r') || stored.contains('\n') || Knowledge::decodeRecordLine(stored, key) != plain)
            std::abort();
        Knowledge::decodeRecord(stored, key, 255); // a stored record always decodes
    } catch (const Knowledge::RecordError&) {
    }
    return 0;
}
