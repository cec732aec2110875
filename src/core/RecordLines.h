#pragma once

#include "DataFileCache.h"
#include "Turn.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Core {

/// The lines of a record file given as "\databaze\datnad.dbf", with fields 1…`fieldCount` decoded.
/// The file's status is checked at every call (it becomes the turn's current data file, and a
/// missing one fails the turn); it is read again when its status changed or does not yet vouch for
/// the bytes, and decoded again only when the bytes changed.
const RecordLines& readRecordLines(Turn& turn, const QString& backslashPath, int fieldCount);

/// The first line (0-based) whose field 1 is one of `values`, as a reader going through the file
/// line by line would find it: a line that cannot be decoded before it fails the turn. -1 for none.
qsizetype firstLineWithField1(const RecordLines& file, const QList<const QString*>& values);

/// Field `index` (1-based) of a line; a line that cannot be decoded fails the turn here, where a
/// line-by-line reader would have failed.
const QString& fieldOf(const DecodedLine& line, int index);

/// A read past the last line, as of an empty file.
[[noreturn]] void failPastEnd();

/// Where a file is: among the shipped data, or among the user's own files (which may live apart).
enum class DataFolder { Shipped, User };

/// The lines of a plain Windows-1250 text file of the app folder, checked at every call as above;
/// decoded again only when the bytes changed.
const QStringList& readTextLines(Turn& turn, const QString& backslashPath, DataFolder folder = DataFolder::Shipped);

} // namespace Core
