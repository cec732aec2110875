#pragma once

#include <QString>

#include <cstdio>

namespace Core {

/// Writes `text` to a standard stream as UTF-8 and flushes it; false when not all of it got out.
bool writeUtf8(std::FILE* stream, const QString& text);

} // namespace Core
