#include "Turn.h"

#include "AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace Core {

QString Turn::useDataFile(const QString& backslashPath)
{
    state.currentDataFile = relativeDataPath(backslashPath);
    state.currentDataFolder.clear();
    return absoluteDataPath(session.appDir, state.currentDataFile);
}

const QString& Turn::userFolder()
{
    if (session.userDirFor != session.appDir || session.userDir.isEmpty()) {
        session.userDir = userDataDir(session.appDir);
        session.userDirFor = session.appDir;
    }
    return session.userDir;
}

QString Turn::useUserFile(const QString& backslashPath)
{
    state.currentDataFile = relativeDataPath(backslashPath);
    state.currentDataFolder = userFolder();
    const QString path = absoluteDataPath(session.userDir, state.currentDataFile);
    if (session.userDir != session.appDir)
        QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QString Turn::currentDataPath() const
{
    return (state.currentDataFolder.isEmpty() ? session.appDir : state.currentDataFolder) + state.currentDataFile;
}

} // namespace Core
