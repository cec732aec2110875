#include "Packing.h"

#include "core/RecordCodec.h"
#include "core/RecordFile.h"

#include <QList>
#include <QStringDecoder>

#include <cstdint>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Dbf {

namespace {

Converted lineError(qsizetype line, const QString& what)
{
    return {{}, u"Řádek "_s + QString::number(line) + u": "_s + what};
}

} // namespace

Converted packRecords(const QByteArray& plain)
{
    const QList<QByteArray> lines = Core::splitLines(plain);
    QByteArray stored;
    qsizetype records = 0; // the key of a record is its line in the packed file, comments left out
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype number = i + 1;
        // A "#" line is a note for whoever edits the source, such as the date a fact holds for.
        if (lines[i].startsWith('#'))
            continue;
        ++records;
        if (records > std::numeric_limits<std::int16_t>::max())
            return lineError(number, u"soubor záznamů pojme nejvýš 32767 řádků."_s);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(lines[i]);
        if (utf8.hasError())
            return lineError(number, u"neplatné UTF-8."_s);
        try {
            stored += Core::encodeRecordLine(text, static_cast<std::int16_t>(records));
        } catch (const Core::RecordError& error) {
            return lineError(number, QString::fromUtf8(error.what()));
        }
        stored += "\r\n";
    }
    return {stored, {}};
}

Converted unpackRecords(const QByteArray& stored)
{
    const QList<QByteArray> lines = Core::splitLines(stored);
    QByteArray plain;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype number = i + 1;
        if (number > std::numeric_limits<std::int16_t>::max())
            return lineError(number, u"soubor záznamů pojme nejvýš 32767 řádků."_s);
        try {
            const auto key = static_cast<std::int16_t>(number);
            // Cutting the fields proves the line is a whole record, not just bytes in range.
            Core::decodeRecord(lines[i], key, 255);
            plain += Core::decodeRecordLine(lines[i], key).toUtf8();
        } catch (const Core::RecordError& error) {
            return lineError(number, QString::fromUtf8(error.what()));
        }
        plain += '\n';
    }
    return {plain, {}};
}

} // namespace Dbf
