// Arbitrary bytes as the supplement file: start-up keeps a prefix of whole facts, which the
// turn's reader then reads to the end without running past it.
#include "FuzzApp.h"

#include "core/RecordFile.h"
#include "core/Windows1250.h"
#include "personality/SupplementFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    writeBytes(QStringLiteral("doplnky.dbf"), bytes);
    const QString path = fuzzAppDir().filePath(QStringLiteral("doplnky.dbf"));
    if (!Personality::dropPartialFact(path).isEmpty())
        std::abort();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray kept = file.readAll();
    if (!bytes.startsWith(kept))
        std::abort();
    const QList<QByteArray> lines = Core::splitLines(kept);
    if (lines.size() % 3 != 0)
        std::abort();
    for (const QByteArray& line : lines)
        Core::Windows1250::decode(line);
    return 0;
}
