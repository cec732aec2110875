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
    return userFilePath(session.appDir, backslashPath);
}

} // namespace Core
