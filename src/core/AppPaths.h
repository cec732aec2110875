#pragma once

#include <QString>

namespace Core {

/// A data file's path relative to the app folder, written as "\databaze\datnad.dbf",
/// turned into the platform's form with a leading separator ("/databaze/datnad.dbf" here).
QString relativeDataPath(const QString& backslashPath);

/// The app folder followed directly by a relative path in the platform's form.
QString absoluteDataPath(const QString& appDir, const QString& relative);

} // namespace Core
