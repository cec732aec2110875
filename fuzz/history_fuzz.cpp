// Arbitrary bytes as the terminal's history file, and a line added to it: every kept line is one
// line of the file, the newest is last, and the file never grows past its limit.
#include "core/HistoryFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> history = Core::parseHistory(bytes);
    for (const QByteArray& line : history)
        if (line.contains('\n') || line.contains('\r') || line.trimmed().isEmpty())
            std::abort();
    const QByteArray line = bytes.left(bytes.indexOf('\n') < 0 ? 40 : bytes.indexOf('\n')).replace('\r', ' ');
    if (line.trimmed().isEmpty() || line == "_HiStOrY_V2_") // the older format's mark is never kept
        return 0;
    const qsizetype limit = 1 + static_cast<qsizetype>(size % 7);
    const QList<QByteArray> after = Core::parseHistory(Core::historyWithLine(history, line, limit));
    if (after.isEmpty() || after.size() > limit || after.last() != line)
        std::abort();
    return 0;
}
