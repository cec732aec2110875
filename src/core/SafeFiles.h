#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <functional>

namespace Core {

/// Why a file operation failed, in Czech, from the system's error number (0: from `fallback`).
QString fileErrorReason(int systemError, QFileDevice::FileError fallback = QFileDevice::UnspecifiedError);

/// "Do souboru '…' nelze zapisovat: <reason>." for a file that exists but cannot be written.
QString cannotWriteMessage(const QString& path, const QString& reason);

/// Appends `bytes` to an open file in one write. On any failure the file is cut back to its
/// former length and the Czech reason returned; empty on success.
QString appendAllOrNothing(QFileDevice& file, const QByteArray& bytes);

/// The one way a whole file is written: a new copy beside `path` ("<name>.XXXXXX", mode
/// `permissions`), every write, the flush and the sync checked, its size checked, then renamed
/// over `path`. A `path` that exists but may not be written is left alone. On any failure the
/// copy is removed, the old file stays as it was, and the Czech reason is returned; empty on
/// success.
QString saveWholeFile(const QString& path, QByteArrayView bytes,
                      QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner);

/// Deletes the temporary copies ("<name>.XXXXXX") that a whole-file write killed half-way
/// leaves beside `path`.
void removeLeftoverCopies(const QString& path);

/// The calls through which the saves and appends reach the disk.
enum class FileCall { Open, Write, Sync, Rename };

/// Asked before each such call; a non-zero error number makes the call fail with it. Lets the
/// tests fail any one call as a full or broken disk would; null: nothing injected.
using FileFaults = std::function<int(FileCall)>;
void setFileFaults(FileFaults faults);

/// How long a lock is waited for: the time now in ms and a pause; tests pass a clock that only
/// pretends to wait.
struct LockWaiting
{
    std::function<qint64()> now;
    std::function<void(int ms)> pause;
    static LockWaiting real();
};

/// Who holds a lock file, as far as can be told.
enum class LockHolder {
    Nobody,      ///< no lock, or one left by a process that is gone
    OtherCopy,   ///< another running copy of this program
    Stranger,    ///< a live process that is not this program
    Unreadable,  ///< a folder, an empty or garbled file
};
LockHolder lockHolder(const QString& lockPath);

/// The longest waits for a lock held by another copy and by anything else, in ms.
inline constexpr int kOtherCopyLockWait = 2000;
inline constexpr int kStrangeLockWait = 1000;

/// A lock file ("<pid>\n<application>\n<host>\n") held while it lives. A lock left by a process
/// that is gone is taken over; another copy's lock is waited for at most kOtherCopyLockWait, any
/// other (a folder, a garbled file, a live process that is not this program) at most
/// kStrangeLockWait; then `error()` tells why in Czech.
class FileLock
{
public:
    explicit FileLock(const QString& lockPath, const LockWaiting& waiting = LockWaiting::real());
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool locked() const { return m_locked; }
    QString error() const { return m_error; }

private:
    QString m_path;
    QString m_error;
    bool m_locked = false;
};

/// How long an empty or garbled lock file stays so before it counts as left by a kill, in ms.
inline constexpr int kKilledLockAge = 200;

/// Removes the lock file `lockPath` when no living process holds it: one naming a process that
/// is gone, or an empty or garbled one that stays so kKilledLockAge.
void clearDeadLock(const QString& lockPath, const LockWaiting& waiting = LockWaiting::real());

} // namespace Core
