#pragma once

#include "RecordCodec.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

namespace Core {
struct Turn;
}

namespace Core {

/// A record file read line by line within a turn. Opening records the file as the turn's
/// current data file; every failure becomes the turn failure the handler expects.
class RecordFileReader
{
public:
    /// `backslashPath` as "\databaze\datnad.dbf". Throws Core::TurnFailure when it cannot be opened.
    RecordFileReader(Core::Turn& turn, const QString& backslashPath);

    bool atEnd() const;
    /// The next stored line; reading past the last line throws TurnFailure (past end of file).
    const QByteArray& readLine();
    /// The number of the line read last, the key of its scrambling.
    std::int16_t key() const { return m_key; }
    /// Field `index` of the line read last. Throws TurnFailure for a malformed line.
    QString field(std::uint8_t index) const;

private:
    QFile m_file;
    RecordStorage m_storage;
    QByteArray m_line;
    std::int16_t m_key = 0;
};

/// Splits a stored file into its lines (CR LF or LF); a final line break adds no line.
QList<QByteArray> splitLines(const QByteArray& content);
/// The same lines as views into `content`, which must outlive them.
QList<QByteArrayView> splitLineViews(QByteArrayView content);

} // namespace Core
