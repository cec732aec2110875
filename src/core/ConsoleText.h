#pragma once

#include <QString>

#include <cstdio>

namespace Core {

/// Writes `text` to a standard stream as UTF-8 and flushes it; false when not all of it got out.
bool writeUtf8(std::FILE* stream, const QString& text);

/// Checks at exit that everything written to stdout got out (a full disk, a closed pipe). When not,
/// says so on stderr as "<program>: …" and returns false; the program then exits with 1.
bool stdoutWritten(const QString& program);

} // namespace Core
