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

    const auto storage = key % 7 == 0 ? Core::RecordStorage::Plain : Core::RecordStorage::Scrambled;
    try {
        const QStringList fields = Core::decodeRecord(line, key, count, storage);
        if (fields.size() != count)
            std::abort();
        const QString field = Core::decodeField(line, key, count, storage);
        if (!(field == fields.last() || (fields.last().isEmpty() && field == QStringLiteral(" "))))
            std::abort();
    } catch (const Core::RecordError&) {
    }

    const QString plain = Core::Windows1250::decode(line);
    try {
        const QByteArray stored = Core::encodeRecordLine(plain, key);
        if (stored.contains('\r') || stored.contains('\n') || Core::decodeRecordLine(stored, key) != plain)
            std::abort();
        Core::decodeRecord(stored, key, 255); // a stored record always decodes
    } catch (const Core::RecordError&) {
    }
    return 0;
}
