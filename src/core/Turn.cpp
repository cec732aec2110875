#include "Turn.h"

#include "AppPaths.h"

namespace Engine {

QString Turn::useDataFile(const QString& backslashPath)
{
    state.currentDataFile = relativeDataPath(backslashPath);
    return absoluteDataPath(session.appDir, state.currentDataFile);
}

} // namespace Engine
