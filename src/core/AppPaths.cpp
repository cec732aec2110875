/*
 * Works out where the program's shipped data and the user's own files live. relativeDataPath and
 * absoluteDataPath turn a backslash data path into a native one by plain string joining.
 * installedDataDir recognises an installed layout beside the executable. userFilesApart decides
 * from that, and from whether the app folder is writable, whether user files must go elsewhere;
 * userDataDir, taughtTemplatesDir and userFilePath all follow its answer.
 */
#include "AppPaths.h"
#include "PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace Core {

namespace {

QString executableDir()
{
    // Asked before (or without) the application object, Qt only warns and knows nothing.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

} // namespace

QString relativeDataPath(const QString& backslashPath)
{
    QString path = backslashPath;
    // "\databaze\datnad.dbf" becomes "/databaze/datnad.dbf" and "doplnky.dbf" becomes
    // "/doplnky.dbf"; toNativeSeparators then turns the slashes back into backslashes on Windows.
    path.replace(u'\\', u'/');
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    return QDir::toNativeSeparators(path);
}

QString absoluteDataPath(const QString& appDir, const QString& relative)
{
    QString dir = QDir::toNativeSeparators(appDir);
    // Trailing separators are chopped so the join gives exactly one: "/opt/app/" and "/x" give
    // "/opt/app/x".
    while (dir.endsWith(QDir::separator()))
        dir.chop(1);
    return dir + relative;
}

QString installedDataDir()
{
    const QString exeDir = executableDir();
    if (exeDir.isEmpty())
        return {};
    const QFileInfo data(exeDir + u"/../share/drmlik/databaze"_s);
    // Returns the canonical parent of "databaze", with ".." resolved, so userFilesApart can
    // compare it with another canonical path.
    return data.isDir() ? QFileInfo(data.absolutePath()).canonicalFilePath() : QString();
}

QString defaultAppDir()
{
    const QString installed = installedDataDir();
    return installed.isEmpty() ? executableDir() : installed;
}

bool userFilesApart(const QString& appDir)
{
    const QFileInfo app(appDir);
    // An app folder that cannot be written to always keeps user files apart, installed or not.
    if (!app.isWritable())
        return true;
    const QString installed = installedDataDir();
    return !installed.isEmpty() && app.canonicalFilePath() == installed;
}

QString userDataDir(const QString& appDir)
{
    if (!userFilesApart(appDir))
        return appDir;
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // With no per-user location, files fall back to the app folder itself.
    return own.isEmpty() ? appDir : own;
}

QString taughtTemplatesDir(const QString& appDir)
{
    return userFilesApart(appDir) ? userDataDir(appDir) : appDir + u"/naucene"_s;
}

QString userFilePath(const QString& appDir, const QString& backslashPath)
{
    return userFilePathIn(userDataDir(appDir), appDir, backslashPath);
}

QString userFilePathIn(const QString& userDir, const QString& appDir, const QString& backslashPath)
{
    const QString path = absoluteDataPath(userDir, relativeDataPath(backslashPath));
    // The folder is only made when the user folder differs from the app folder.
    if (userDir != appDir)
        makePrivateFolder(QFileInfo(path).absolutePath());
    return path;
}

} // namespace Core
