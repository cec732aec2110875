// The whole load with one data file replaced by arbitrary bytes: either stored as they are or,
// to reach the table checks, taken as plain record text and packed line by line.
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"
#include "core/RecordFile.h"

#include <QMap>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// Each path must equal, character for character, the path the loader passes to the reader;
// otherwise the payload is never served. The jokes text file is deliberately last.
const std::array<const char16_t*, 28> kFiles{
    u"\\databaze\\datosob.dbf",   u"\\databaze\\datstaty.dbf",  u"\\databaze\\dathory.dbf",
    u"\\databaze\\datzeme.dbf",   u"\\databaze\\datveci.dbf",   u"\\databaze\\pocasi.dbf",
    u"\\databaze\\datzkrat.dbf",  u"\\inteligence\\datjs.dbf",  u"\\inteligence\\datjsot.dbf",
    u"\\inteligence\\int2oz.dbf", u"\\inteligence\\int2ot.dbf", u"\\inteligence\\int3oz.dbf",
    u"\\inteligence\\int3ot.dbf", u"\\inteligence\\int4oz.dbf", u"\\inteligence\\int4ot.dbf",
    u"\\inteligence\\int5oz.dbf", u"\\inteligence\\int5ot.dbf", u"\\inteligence\\datjst.dbf",
    u"\\inteligence\\datjsott.dbf", u"\\inteligence\\int2ozt.dbf", u"\\inteligence\\int2ott.dbf",
    u"\\inteligence\\int3ozt.dbf", u"\\inteligence\\int3ott.dbf", u"\\inteligence\\int4ozt.dbf",
    u"\\inteligence\\int4ott.dbf", u"\\inteligence\\int5ozt.dbf", u"\\inteligence\\int5ott.dbf",
    u"\\datvtipy.txt"};

// One well-formed twelve-field record, served for every record file other than the target, so a
// failure can only come from the replaced file.
QByteArray oneRecord()
{
    return Core::encodeRecordLine(QStringLiteral("|a||b||c||3||e||f||g||3||i||j||k||l|"), 1) + "\r\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // One byte chooses both: 0x95 (149) gives 149 % 28 = 9, the int2oz table, with the pack bit
    // set.
    const size_t target = data[0] % kFiles.size();
    const bool pack = data[0] & 0x80;
    QByteArray payload(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    // The jokes file is plain text, never packed.
    if (pack && target + 1 != kFiles.size()) {
        QByteArray stored;
        const QList<QByteArray> lines = Core::splitLines(payload);
        // At most 2000 lines are packed, with keys from 1.
        for (qsizetype i = 0; i < lines.size() && i < 2000; ++i) {
            try {
                stored += Core::encodeRecordLine(QString::fromUtf8(lines[i]), static_cast<std::int16_t>(i + 1));
            } catch (const Core::RecordError&) {
                stored += lines[i]; // left as it is: the loader must refuse it
            }
            stored += "\r\n";
        }
        payload = stored;
    }

    const QString replaced = QString::fromUtf16(kFiles[target]);
    // The replaced file gets the payload, every other .txt a single joke, and every other path the
    // valid record.
    const Knowledge::DataFileReader read = [&](const QString& path) -> std::optional<QByteArray> {
        if (path == replaced)
            return payload;
        if (path.endsWith(u".txt"))
            return QByteArray("vtip\r\n$\r\n");
        return oneRecord();
    };
    Core::KnowledgeBase kb;
    Knowledge::SilentLoadProgress progress;
    try {
        Knowledge::loadKnowledge(read, kb, progress);
    } catch (const Knowledge::LoadFailure& failure) {
        // Every refused load must describe itself in exactly four lines; any other count aborts.
        if (Knowledge::loadFailureLines(failure).size() != 4)
            std::abort();
        return 0;
    }
    // A load that succeeds fills tables within their capacities.
    if (kb.persons.size() > Core::kPersonCapacity || kb.states.size() > Core::kTableCapacity ||
        kb.weather.size() > Core::kWeatherEntryCapacity || kb.jokes.size() > Core::kJokeCapacity ||
        kb.templates.size() != 20 || !kb.index)
        std::abort();
    // Each of the 20 template tables must also stay within the table capacity.
    for (const auto& table : kb.templates)
        if (table.records.size() > Core::kTableCapacity)
            std::abort();
    return 0;
}
