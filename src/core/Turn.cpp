/*
 * Tracks which data file a turn is opening: useDataFile and useUserFile record its relative path
 * and folder in the state and return its full path, and currentDataPath joins the two back for
 * messages.
 */
#include "Turn.h"

#include "AppPaths.h"

namespace Core {

QString Turn::useDataFile(const QString& backslashPath)
{
    state.currentDataFile = relativeDataPath(backslashPath);
    state.currentDataFolder.clear();
    return absoluteDataPath(session.appDir, state.currentDataFile);
}

QString Turn::useUserFile(const QString& backslashPath)
{
    state.currentDataFile = relativeDataPath(backslashPath);
    state.currentDataFolder = session.userFolder();
    return session.userFilePath(backslashPath);
}

QString Turn::currentDataPath() const
{
    return (state.currentDataFolder.isEmpty() ? session.appDir : state.currentDataFolder) + state.currentDataFile;
}

} // namespace Core
