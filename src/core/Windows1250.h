#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Core::Windows1250 {

/// The text in Windows-1250; nothing when a character has no code there.
std::optional<QByteArray> encode(const QString& text);
/// The text in Windows-1250, with "?" for characters that have no code there.
QByteArray encodeLossy(const QString& text);
QString decode(QByteArrayView bytes);

} // namespace Core::Windows1250
