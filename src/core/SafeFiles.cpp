/*
 * Turns system error numbers into Czech reasons and writes files so that a failure leaves the old
 * content: appends are cut back, and whole files are written to a freshly named sibling copy,
 * synced and renamed over the target. Tests can inject an error number into each open, write, sync
 * or rename through one process-wide hook; each writer consults it before the real call. Lock
 * files are created exclusively and hold the owner's pid, application name and host. The lock code
 * reads them to tell a live owner from a dead one, waits for a live owner up to a limit, and
 * removes stale locks.
 */
#include "SafeFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QCoreApplication>
#include <QSysInfo>
#include <QThread>

#include <QRandomGenerator>

#include <cerrno>
#include <optional>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace Core {

// The error number is matched first and the Qt error kind only when the number is not one listed,
// so ENOSPC wins over a WriteError fallback; EDQUOT is matched only where the platform defines it.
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

namespace {

FileFaults& injectedFaults()
{
    // One hook for the whole process, empty until setFileFaults sets it; while it is empty,
    // injected() returns 0 and every call runs for real.
    static FileFaults faults;
    return faults;
}

// The error number a test injects into this call, 0 for none.
int injected(FileCall call)
{
    const FileFaults& faults = injectedFaults();
    return faults ? faults(call) : 0;
}

} // namespace

void setFileFaults(FileFaults faults)
{
    injectedFaults() = std::move(faults);
}

QString appendAllOrNothing(QFileDevice& file, const QByteArray& bytes)
{
    // The size before appending is kept so that any failure can cut the file back to it, which
    // leaves either all of the new bytes or none.
    const qint64 former = file.size();
    // Cleared so that an error number left by an earlier call is not reported as this one's cause.
    errno = 0;
    int error = injected(FileCall::Write);
    if (error == 0) {
        // The seek puts the bytes at the end, and the flush pushes buffered bytes to the device,
        // so a failed write is caught here.
        if (file.seek(former) && file.write(bytes) == bytes.size() && file.flush())
            return {};
        error = errno;
    }
    // The error kind is read before unsetError clears it; an injected fault leaves NoError, which
    // is then reported as WriteError.
    const QFileDevice::FileError kind = file.error();
    file.unsetError();
    file.resize(former);
    file.seek(former);
    return fileErrorReason(error, kind == QFileDevice::NoError ? QFileDevice::WriteError : kind);
}

namespace {

// A fresh "<name>.XXXXXX" beside `path`, created exclusively so no other writer shares it;
// 0 or the error number.
int openNewCopy(const QString& path, QFile& copy, QFileDevice::Permissions permissions)
{
    static constexpr char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (const int error = injected(FileCall::Open))
        return error;
    // Up to 100 random names: a collision (EEXIST) tries another, any other error returns at once,
    // and 100 collisions in a row return EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = path + u'.';
        for (int i = 0; i < 6; ++i)
            name += QChar(kLetters[QRandomGenerator::global()->bounded(62)]);
        copy.setFileName(name);
        errno = 0;
        // NewOnly makes the open fail when the name already exists, so the copy is never a file
        // someone else created.
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, permissions))
            return 0;
        // A failed open that left errno at 0 still reports EIO, so the caller never mistakes it
        // for success.
        const int error = errno ? errno : EIO;
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// 0 or the error number.
int writeAll(QFile& file, QByteArrayView bytes)
{
    qint64 done = 0;
    // A write may take fewer bytes than asked, so the loop continues from where it stopped; a
    // result of 0 or less is a failure, and the injected fault is checked on every pass.
    while (done < bytes.size()) {
        if (const int error = injected(FileCall::Write))
            return error;
        errno = 0;
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return errno ? errno : EIO;
        done += written;
    }
    return 0;
}

int syncToDisk(QFile& file)
{
    if (const int error = injected(FileCall::Sync))
        return error;
    errno = 0;
#ifdef Q_OS_WIN
    const bool synced = _commit(file.handle()) == 0;
#else
    // The content reaches the disk before the rename makes the copy visible under the target's
    // name.
    const bool synced = ::fsync(file.handle()) == 0;
#endif
    return synced ? 0 : (errno ? errno : EIO);
}

// The folder's entry of the renamed file reaches the disk too; a folder that cannot be synced
// (some file systems refuse) still holds the new file.
void syncFolder([[maybe_unused]] const QString& folder)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

// True when `path` exists and this process may not change it.
bool existsReadOnly(const QString& path)
{
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    return info.exists() && !info.isWritable();
#else
    // True only when the path exists and write access is denied, so a missing file is not
    // read-only and can be created.
    return ::access(QFile::encodeName(path).constData(), F_OK) == 0 &&
           ::access(QFile::encodeName(path).constData(), W_OK) != 0;
#endif
}

} // namespace

QString saveWholeFile(const QString& path, QByteArrayView bytes, QFileDevice::Permissions permissions)
{
    // A link is followed, so the file it names gets the new content and the link stays.
    const QFileInfo info(path);
    // The copy is made beside the link's target, so the rename replaces the target and the link
    // itself stays in place.
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    // Renaming would replace even a file its owner made read-only.
    if (existsReadOnly(target))
        return fileErrorReason(EACCES);
    QFile copy;
    if (const int error = openNewCopy(target, copy, permissions))
        return fileErrorReason(error, QFileDevice::OpenError);
    // Unbuffered, so a failed write is seen here and not lost inside a buffer that claims success.
    int error = writeAll(copy, bytes);
    // Sets the requested permissions on the finished copy explicitly; a failure that leaves errno
    // at 0 reports EACCES.
    if (error == 0 && !copy.setPermissions(permissions))
        error = errno ? errno : EACCES;
    if (error == 0)
        error = syncToDisk(copy);
    // A size that differs from the bytes given means a short file that the write calls did not
    // report, so the copy is not installed.
    if (error == 0 && copy.size() != bytes.size())
        error = EIO;
    // The copy is closed before the rename, whatever its outcome.
    copy.close();
    if (error == 0)
        error = injected(FileCall::Rename);
    if (error == 0) {
        std::error_code renameError;
        // The error_code overload reports a failure instead of throwing; the rename replaces an
        // existing target.
        std::filesystem::rename(nativePath(copy.fileName()), nativePath(target), renameError);
        if (!renameError) {
            syncFolder(QFileInfo(target).absolutePath());
            return {};
        }
        error = renameError.value();
    }
    // Static: the copy's own remove() refuses once a write on it has failed.
    QFile::remove(copy.fileName());
    return fileErrorReason(error, QFileDevice::WriteError);
}

namespace {

// "name.XXXXXX": the file's own name, a dot and six letters or digits, as the safe writers name
// their copies.
bool isLeftoverCopy(QStringView candidate, QStringView fileName)
{
    // For "datnad.dbf", a copy such as "datnad.dbf.a1B2c3" has 10 + 1 + 6 = 17 characters.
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

LockWaiting LockWaiting::real()
{
    return {[] {
                // Started on the first call and shared by every later one, so now() gives
                // milliseconds since then; tests can supply their own now and pause.
                static const QElapsedTimer clock = [] {
                    QElapsedTimer started;
                    started.start();
                    return started;
                }();
                return clock.elapsed();
            },
            [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }};
}

namespace {

struct LockInfo
{
    qint64 pid = 0;
    QString application;
    QString host;
};

// What a lock file says about its owner; nothing for a folder or a garbled file.
std::optional<LockInfo> readLock(const QString& lockPath)
{
    QFile file(lockPath);
    // A folder, or a file that cannot be opened, gives nothing, which lockHolder reports as
    // Unreadable.
    if (QFileInfo(lockPath).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 4096 bytes are read; the lines are pid, application name and host, and any lines
    // after the third are ignored.
    const QList<QByteArray> lines = file.read(4096).split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    bool number = false;
    LockInfo info{lines[0].toLongLong(&number), QString::fromUtf8(lines[1]), QString::fromUtf8(lines[2])};
    // A pid that is not a number, or is zero or negative, marks the lock as garbled.
    if (!number || info.pid <= 0)
        return std::nullopt;
    return info;
}

#ifdef Q_OS_LINUX
QString executableName(const QByteArray& process)
{
    // The name of the executable behind /proc/<pid>/exe; empty when that link cannot be read.
    return QFileInfo(QFile::symLinkTarget(QString::fromLatin1("/proc/" + process + "/exe"))).fileName();
}
#endif

LockHolder holderOf(const LockInfo& info)
{
    // Compared with this machine's host name.
    if (info.host != QSysInfo::machineHostName())
        return LockHolder::OtherCopy; // its process cannot be looked at from here
#ifdef Q_OS_WIN
    return LockHolder::OtherCopy;
#else
    // Signal 0 only probes: ESRCH means no such process, so the lock is dead; any other failure,
    // such as EPERM, means the process exists and the checks go on.
    if (::kill(static_cast<pid_t>(info.pid), 0) != 0 && errno == ESRCH)
        return LockHolder::Nobody;
#ifdef Q_OS_LINUX
    const QString name = executableName(QByteArray::number(info.pid));
    if (name.isEmpty())
        return LockHolder::OtherCopy; // another user's process: not to be told apart
    // Any of the program's executables shares the files.
    if (name == executableName("self") || name.startsWith(u"drmlik"_s))
        return LockHolder::OtherCopy;
    return LockHolder::Stranger;
#else
    return LockHolder::OtherCopy;
#endif
#endif
}

QByteArray lockContents()
{
    // The application name is taken only while a QCoreApplication exists; otherwise its line is
    // empty.
    const QString application = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + application.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

QString lockedFileName(const QString& lockPath)
{
    // For example, "x.dbf.lock" names "x.dbf".
    return lockPath.endsWith(u".lock"_s) ? lockPath.chopped(5) : lockPath;
}

QString lockMessage(const QString& lockPath, LockHolder holder)
{
    const QString file = lockedFileName(lockPath);
    switch (holder) {
    case LockHolder::OtherCopy:
        return u"Soubor '%1' právě zapisuje jiná spuštěná kopie programu, zkuste to později."_s.arg(file);
    case LockHolder::Stranger:
        return u"Soubor '%1' je zamčen zámkem '%2', který drží jiný běžící program."_s.arg(file, lockPath);
    case LockHolder::Unreadable:
    case LockHolder::Nobody:
        break;
    }
    return u"Soubor '%1' je zamčen zámkem '%2', který je poškozený nebo to není soubor."_s.arg(file, lockPath);
}

} // namespace

LockHolder lockHolder(const QString& lockPath)
{
    // A dangling link counts as present: it is then read, fails to open, and reports Unreadable
    // rather than Nobody.
    if (!QFileInfo::exists(lockPath) && !QFileInfo(lockPath).isSymLink())
        return LockHolder::Nobody;
    const std::optional<LockInfo> info = readLock(lockPath);
    return info ? holderOf(*info) : LockHolder::Unreadable;
}

FileLock::FileLock(const QString& lockPath, const LockWaiting& waiting)
    : m_path(lockPath)
{
    const qint64 start = waiting.now();
    LockHolder holder = LockHolder::Nobody;
    while (true) {
        QFile file(lockPath);
        errno = 0;
        if (const int error = injected(FileCall::Open)) {
            m_error = cannotWriteMessage(lockPath, fileErrorReason(error));
            return;
        }
        // NewOnly creates the lock only if no lock exists, which makes taking it atomic;
        // owner-only permissions.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            const QByteArray contents = lockContents();
            int error = injected(FileCall::Write);
            if (error == 0) {
                errno = 0;
                // If writing the contents fails, the half-written lock is removed so that no
                // garbled lock is left behind.
                if (file.write(contents) == contents.size() && file.flush()) {
                    m_locked = true;
                    return;
                }
                error = errno ? errno : EIO;
            }
            file.close();
            QFile::remove(lockPath);
            m_error = cannotWriteMessage(lockPath, fileErrorReason(error, QFileDevice::WriteError));
            return;
        }
        const int openError = errno;
        // Any other error with nothing at the path is a real open failure; if something is there,
        // whatever errno says, its holder is examined.
        if (openError != EEXIST && !QFileInfo::exists(lockPath)) {
            m_error = cannotWriteMessage(lockPath, fileErrorReason(openError, QFileDevice::OpenError));
            return;
        }
        holder = lockHolder(lockPath);
        if (holder == LockHolder::Nobody) {
            // Left by a process that is gone; an empty folder left in its place goes as well.
            QFile::remove(lockPath);
            // A regular file still at the path means the removal failed, so the loop stops and
            // reports it; otherwise creating the lock is tried again at once, without a pause.
            if (QFileInfo(lockPath).isFile())
                break;
            continue;
        }
        // The wait limit depends on the holder; an unreadable lock waits as long as one held by a
        // stranger.
        const int limit = holder == LockHolder::OtherCopy ? kOtherCopyLockWait : kStrangeLockWait;
        if (waiting.now() - start >= limit)
            break;
        // The lock is polled every 20 ms until the limit is reached.
        waiting.pause(20);
    }
    m_error = lockMessage(lockPath, holder);
}

FileLock::~FileLock()
{
    // Only a lock this object created is removed, never one it found held.
    if (m_locked)
        QFile::remove(m_path);
}

void clearDeadLock(const QString& lockPath, const LockWaiting& waiting)
{
    const QFileInfo info(lockPath);
    // A folder or a missing path is left alone.
    if (!info.isFile())
        return;
    // A living owner writes its id right after creating the file; an empty or garbled lock that
    // stays so for a moment was left by a process killed in between.
    const qint64 start = waiting.now();
    // The age is measured by the wall clock: an unreadable lock already kKilledLockAge old goes at
    // once, and a fresh one goes once it has stayed unreadable that long.
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    while (QFileInfo(lockPath).isFile()) {
        const LockHolder holder = lockHolder(lockPath);
        if (holder == LockHolder::Nobody ||
            (holder == LockHolder::Unreadable && (age >= kKilledLockAge || waiting.now() - start >= kKilledLockAge))) {
            QFile::remove(lockPath);
            return;
        }
        // A lock with a living holder stays.
        if (holder != LockHolder::Unreadable)
            return;
        waiting.pause(20);
    }
}

} // namespace Core
