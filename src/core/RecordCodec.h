#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>

namespace Core {

/// A stored line that cannot be read: no closing bar, or a byte out of range.
class RecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// How the lines of a record file are stored: scrambled, or as their plain text (tools and tests).
enum class RecordStorage { Scrambled, Plain };

/// The fields 1…count of a stored line (index 0 holds field 1); a field written as " " and a field
/// the line does not have are empty. Throws RecordError.
QStringList decodeRecord(QByteArrayView stored, std::int16_t key, std::uint8_t count,
                         RecordStorage storage = RecordStorage::Scrambled);
/// Field `index` (1-based) of a stored line as written; empty when written as " " or missing.
/// Throws RecordError.
QString decodeField(QByteArrayView stored, std::int16_t key, std::uint8_t index,
                    RecordStorage storage = RecordStorage::Scrambled);

/// One field of a stored line as read: its text (empty when written as " " or missing), or why
/// it cannot be read.
struct FieldReading
{
    QString text;
    QString failure;
};
/// Fields 1…count of a stored line, each read as decodeField() reads it, with one pass over the line.
QList<FieldReading> readFields(QByteArrayView stored, std::int16_t key, std::uint8_t count,
                               RecordStorage storage = RecordStorage::Scrambled);

/// The plain text of a stored line, in Windows-1250 bytes. Throws RecordError.
QByteArray unscramble(QByteArrayView stored, std::int16_t key,
                      RecordStorage storage = RecordStorage::Scrambled);
/// The stored form of a line of plain record text given in Windows-1250 bytes.
/// Throws RecordError when a byte would leave 0–255 or become CR or LF.
QByteArray scramble(const QByteArray& plain, std::int16_t key);

/// Plain record text ("|red||green|") as the line `key` of a record file. Throws RecordError
/// for a character without a Windows-1250 code, a malformed record, or an unstorable byte.
QByteArray encodeRecordLine(const QString& plainText, std::int16_t key);
/// The plain record text of a stored line. Throws RecordError.
QString decodeRecordLine(QByteArrayView stored, std::int16_t key,
                         RecordStorage storage = RecordStorage::Scrambled);
/// Plain record text from field values; an empty value is written as one blank.
QString joinFields(const QStringList& values);

} // namespace Core
