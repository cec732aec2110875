#include "Turn.h"

#include "AppPaths.h"

#include <QDir>
#include <QFileInfo>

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
    const QString path = absoluteDataPath(session.userDir, state.currentDataFile);
    if (session.userDir != session.appDir)
        QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

} // namespace Core
