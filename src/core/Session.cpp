/*
 * Works out the user's data folder once per app folder, redoing it only when appDir changes, and
 * resolves user files inside it.
 */
#include "Session.h"

#include "AppPaths.h"

namespace Core {

const QString& Session::userFolder()
{
    if (userDirFor != appDir || userDir.isEmpty()) {
        userDir = userDataDir(appDir);
        userDirFor = appDir;
    }
    return userDir;
}

QString Session::userFilePath(const QString& backslashPath)
{
    return userFilePathIn(userFolder(), appDir, backslashPath);
}

} // namespace Core
