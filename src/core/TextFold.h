#pragma once

#include <QString>

namespace Core {

/// Lower case, Czech diacritics folded, only a–z, 0–9 and single inner blanks: the form every
/// stage compares words in, for the texts a stage reads back from the user's own files.
QString foldText(const QString& text);

} // namespace Core
