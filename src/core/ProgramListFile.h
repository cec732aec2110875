#pragma once

#include "ProgramList.h"

namespace Core {

/// Reads the program list file "databaze/programy.dbf": five comma-separated fields an entry.
/// A missing or unreadable file gives an empty list.
ProgramList readProgramList(const QString& path);
/// The same from the bytes of the file.
ProgramList parseProgramList(const QByteArray& bytes);

/// The file text of a list: one CR LF line an entry, the numbers with their leading blank.
QByteArray programListText(const ProgramList& list);

/// Rewrites the list file with the whole list. The new file replaces the old one only once it
/// is complete, so a crash midway leaves the previous list. Returns an error text.
QString saveProgramList(const ProgramList& list, const QString& path);

} // namespace Core
