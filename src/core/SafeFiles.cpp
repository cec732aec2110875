#include "SafeFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace Core {

QString fileErrorReason(int systemError, QFileDevice::FileError fallback)
{
    switch (systemError) {
    case ENOSPC:
        return u"na disku není volné místo"_s;
#ifdef EDQUOT
    case EDQUOT:
        return u"je vyčerpána disková kvóta"_s;
#endif
    case EFBIG:
        return u"soubor by přesáhl povolenou velikost"_s;
    case EACCES:
    case EPERM:
        return u"chybí oprávnění"_s;
    case EROFS:
        return u"disk je jen pro čtení"_s;
    case ENOENT:
        return u"soubor nebo složka neexistuje"_s;
    case EISDIR:
        return u"jde o složku, ne o soubor"_s;
    case EIO:
        return u"chyba čtení nebo zápisu na disk"_s;
    case EMFILE:
    case ENFILE:
        return u"je otevřeno příliš mnoho souborů"_s;
    default:
        break;
    }
    switch (fallback) {
    case QFileDevice::ReadError:
        return u"soubor nelze přečíst"_s;
    case QFileDevice::WriteError:
        return u"do souboru nelze zapsat"_s;
    case QFileDevice::ResourceError:
        return u"nedostatek místa nebo systémových prostředků"_s;
    case QFileDevice::OpenError:
        return u"soubor nelze otevřít"_s;
    case QFileDevice::PermissionsError:
        return u"chybí oprávnění"_s;
    case QFileDevice::RenameError:
        return u"soubor nelze nahradit novou verzí"_s;
    case QFileDevice::ResizeError:
        return u"velikost souboru nelze změnit"_s;
    default:
        break;
    }
    return u"neznámá chyba systému"_s;
}

QString cannotWriteMessage(const QString& path, const QString& reason)
{
    return u"Do souboru '%1' nelze zapisovat: %2."_s.arg(path, reason);
}

QString appendAllOrNothing(QFileDevice& file, const QByteArray& bytes)
{
    const qint64 former = file.size();
    errno = 0;
    bool written = file.seek(former) && file.write(bytes) == bytes.size();
    int error = errno;
    if (written) {
        written = file.flush();
        error = errno;
    }
    if (written)
        return {};
    const QFileDevice::FileError kind = file.error();
    file.unsetError();
    file.resize(former);
    file.seek(former);
    return fileErrorReason(error, kind);
}

namespace {

// A fresh "<name>.XXXXXX" beside `path`, created exclusively so no other writer shares it.
bool openNewCopy(const QString& path, QFile& copy)
{
    static constexpr char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = path + u'.';
        for (int i = 0; i < 6; ++i)
            name += QChar(kLetters[QRandomGenerator::global()->bounded(62)]);
        copy.setFileName(name);
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (copy.error() != QFileDevice::OpenError || !QFileInfo::exists(name))
            return false;
    }
    return false;
}

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool syncToDisk(QFile& file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

QString saveWholeFile(const QString& path, QByteArrayView bytes, QFileDevice::Permissions permissions)
{
    QFile copy;
    errno = 0;
    if (!openNewCopy(path, copy))
        return fileErrorReason(errno, copy.error());
    // Unbuffered, so a failed write is seen here and not lost inside a buffer that claims success.
    qint64 done = 0;
    int error = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 written = copy.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            error = errno ? errno : EIO;
            break;
        }
        done += written;
    }
    if (error == 0 && !copy.flush())
        error = errno ? errno : EIO;
    if (error == 0 && !copy.setPermissions(permissions))
        error = errno ? errno : EACCES;
    if (error == 0 && !syncToDisk(copy))
        error = errno ? errno : EIO;
    if (error == 0 && copy.size() != bytes.size())
        error = EIO;
    const QFileDevice::FileError kind = copy.error();
    copy.close();
    if (error == 0) {
        std::error_code renameError;
        std::filesystem::rename(nativePath(copy.fileName()), nativePath(path), renameError);
        if (!renameError)
            return {};
        error = renameError.value();
    }
    copy.remove();
    return fileErrorReason(error, kind == QFileDevice::NoError ? QFileDevice::WriteError : kind);
}

namespace {

// "name.XXXXXX": the file's own name, a dot and six letters or digits, as the safe writers name
// their copies.
bool isLeftoverCopy(QStringView candidate, QStringView fileName)
{
    constexpr qsizetype kSuffix = 6;
    if (candidate.size() != fileName.size() + 1 + kSuffix || !candidate.startsWith(fileName) ||
        candidate[fileName.size()] != u'.')
        return false;
    for (QChar c : candidate.last(kSuffix))
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace

void removeLeftoverCopies(const QString& path)
{
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    QDir folder = info.absoluteDir();
    // Compared by hand: a name filter would build a regular expression for every file checked.
    for (QDirIterator it(folder.path(), QDir::Files | QDir::Hidden); it.hasNext();) {
        it.next();
        if (isLeftoverCopy(it.fileName(), fileName))
            folder.remove(it.fileName());
    }
}

void clearDeadLock(const QString& lockPath)
{
    if (!QFileInfo::exists(lockPath))
        return;
    QLockFile lock(lockPath);
    // Taking it and letting go clears a lock whose owner is known to be dead.
    if (lock.tryLock(0)) {
        lock.unlock();
        return;
    }
    // A living owner writes its id right after creating the file; an empty or garbled lock that
    // stays so for a moment was left by a process killed in between.
    QElapsedTimer waited;
    waited.start();
    while (QFileInfo::exists(lockPath)) {
        qint64 pid = 0;
        QString host, application;
        if (lock.getLockInfo(&pid, &host, &application))
            return; // a readable lock: its owner lives, the normal wait applies
        const QDateTime changed = QFileInfo(lockPath).lastModified();
        if (waited.elapsed() >= 200 || changed.msecsTo(QDateTime::currentDateTime()) >= 200) {
            lock.removeStaleLockFile();
            return;
        }
        QThread::msleep(20);
    }
}

} // namespace Core
