#include "AppPaths.h"

#include <QDir>

namespace Core {

QString relativeDataPath(const QString& backslashPath)
{
    QString path = backslashPath;
    path.replace(u'\\', u'/');
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    return QDir::toNativeSeparators(path);
}

QString absoluteDataPath(const QString& appDir, const QString& relative)
{
    QString dir = QDir::toNativeSeparators(appDir);
    while (dir.endsWith(QDir::separator()))
        dir.chop(1);
    return dir + relative;
}

} // namespace Core
