#pragma once

#include <QFileDevice>
#include <QString>

class QFile;

namespace Core {

/// A user's own file: only its owner may read or write it.
inline constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

/// Makes the folder `path` with every missing folder above it, each one open to its owner alone
/// (0700); folders that exist are left as they are. False when it cannot be made.
bool makePrivateFolder(const QString& path);

/// Opens `file` with `mode`; a file this creates is open to its owner alone (0600).
bool openPrivate(QFile& file, QIODevice::OpenMode mode);

} // namespace Core
