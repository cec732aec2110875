// Arbitrary bytes as drmlik-dbf's input: packed (plain record text) and unpacked (a record file).
// Whatever packs unpacks to the same records.
#include "app/dbf/Packing.h"
#include "core/RecordFile.h"

#include <QList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Dbf::unpackRecords(bytes);
    const Dbf::Converted packed = Dbf::packRecords(bytes);
    if (!packed.error.isEmpty())
        return 0;
    const Dbf::Converted plain = Dbf::unpackRecords(packed.bytes);
    if (!plain.error.isEmpty())
        std::abort();
    QByteArray records;
    for (const QByteArray& line : Core::splitLines(bytes))
        if (!line.startsWith('#'))
            records += line + '\n';
    if (plain.bytes != records)
        std::abort();
    return 0;
}
