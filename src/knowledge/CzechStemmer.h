#pragma once

#include <QString>
#include <QStringView>

namespace Knowledge {

/// The light Czech stemmer of Dolamic and Savoy (2009): case endings, then possessive endings,
/// then the consonant alternations of the stem. Works on folded words (lower case, no
/// diacritics), the form every matched word has here, so both sides of a match are stemmed alike.
QString czechStem(QStringView word);
/// The same; a word that is its own stem comes back shared, not copied.
QString czechStem(const QString& word);

} // namespace Knowledge
