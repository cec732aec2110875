/*
 * Makes owner-only folders and files by passing permissions to Qt's mkdir and open.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Core {

bool makePrivateFolder(const QString& path)
{
    // An absolute, cleaned path lets the recursion on parents end at the root, whose parent path
    // is itself.
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    if (parent == folder || !makePrivateFolder(parent))
        return false;
    constexpr QFileDevice::Permissions kOwnerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Another program may make it at the same moment.
    return QDir().mkdir(folder, kOwnerOnly) || QFileInfo(folder).isDir();
}

bool openPrivate(QFile& file, QIODevice::OpenMode mode)
{
    return file.open(mode, kPrivateFile);
}

} // namespace Core
