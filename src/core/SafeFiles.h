#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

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
/// over `path`. On any failure the copy is removed, the old file stays as it was, and the Czech
/// reason is returned; empty on success.
QString saveWholeFile(const QString& path, QByteArrayView bytes,
                      QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner);

/// Deletes the temporary copies ("<name>.XXXXXX") that a whole-file write killed half-way
/// leaves beside `path`.
void removeLeftoverCopies(const QString& path);

/// Removes the lock file `lockPath` when no living process holds it: an empty or unreadable
/// one left by a kill, or one naming a dead process. Waits a moment at most.
void clearDeadLock(const QString& lockPath);

} // namespace Core
