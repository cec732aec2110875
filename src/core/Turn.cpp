#include "Turn.h"

#include "AppPaths.h"

namespace Core {

QString Turn::useDataFile(const QString& backslashPath)
{
    state.currentDataFile = relativeDataPath(backslashPath);
    return absoluteDataPath(session.appDir, state.currentDataFile);
}

QString Turn::useUserFile(const QString& backslashPath)
{
    state.currentDataFile = relativeDataPath(backslashPath);
    if (session.userDirFor != session.appDir || session.userDir.isEmpty()) {
        session.userDir = userDataDir(session.appDir);
        session.userDirFor = session.appDir;
    }
    if (session.userDir == session.appDir)
        return absoluteDataPath(session.appDir, state.currentDataFile);
    return userFilePath(session.appDir, backslashPath);
}

} // namespace Core
