#pragma once

#include <QString>

namespace Core {

/// A data file's path relative to the app folder, written as "\databaze\datnad.dbf",
/// turned into the platform's form with a leading separator ("/databaze/datnad.dbf" here).
QString relativeDataPath(const QString& backslashPath);

/// The app folder followed directly by a relative path in the platform's form.
QString absoluteDataPath(const QString& appDir, const QString& relative);

/// The shipped data of an installed copy, "<exe dir>/../share/drmlik"; empty when the running
/// program is not installed that way.
QString installedDataDir();

/// The app folder a program uses when none is given: the installed data, else the executable's
/// own folder (the portable `build/app/`).
QString defaultAppDir();

/// Where the user's own files live: beside the program in a writable portable folder, else in
/// the per-user data folder (an installed copy is never written to).
QString userDataDir(const QString& appDir);
/// Where taught templates go once a shipped template file is full: the user's own data folder,
/// or beside the data in a portable folder ("naucene").
QString taughtTemplatesDir(const QString& appDir);

/// True when the user's own files live apart from the shipped data.
bool userFilesApart(const QString& appDir);

/// The user's own file named by a relative path ("doplnky.dbf", "\databaze\programy.dbf"),
/// in `userDataDir`; its folder is made when it is missing, so the file can be created.
QString userFilePath(const QString& appDir, const QString& backslashPath);
/// The same in a user folder already worked out for `appDir`.
QString userFilePathIn(const QString& userDir, const QString& appDir, const QString& backslashPath);

} // namespace Core
