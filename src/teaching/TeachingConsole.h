#pragma once

#include "core/RecordCodec.h"

#include <QString>

#include <array>

namespace Teaching {

/// The four save buttons of the console: sentence kind and template layout.
enum class TemplateButton {
    StatementClassic, // "Oznamovací klasická"
    StatementTopic,   // "Oznamovací podle tématu"
    QuestionClassic,  // "Tázací klasická"
    QuestionTopic,    // "Tázací podle tématu"
};

/// What the author typed into the console.
struct TeachingFields
{
    std::array<QString, 5> keywords;    // already folded
    QString answer;
    std::array<QString, 5> moreAnswers; // classic templates only
    QString requiredTag;                // templates by topic only
    QString tag;
};

/// The outcome of one click.
struct TeachingResult
{
    /// A message box to show (a refusal or a failed write); empty when there is none.
    QString message;
    QString title; // empty: the default title
    /// The console empties its fields (the keywords passed the check).
    bool clearFields = false;
    /// A record was appended; the console shows "Uloženo".
    bool saved = false;
    /// The file the record went to, relative to the app folder ("\inteligence\int3ot.dbf").
    QString targetFile;
};

/// Longest answer the console accepts.
inline constexpr int kMaxAnswerLength = 133;

/// The template file for a button and n leading keywords (1–5), as "\inteligence\int3ot.dbf".
QString templateFile(TemplateButton button, int leadingKeywords);

/// The number of leading keyword fields that are filled.
int leadingKeywordCount(const TeachingFields& fields);

/// The plain record text the button writes for these fields.
QString templateRecord(TemplateButton button, const TeachingFields& fields);

/// Checks the fields against the correction file and appends the record to its template file,
/// scrambled with the number of the line it becomes, so the loader reads it at the next start.
TeachingResult saveTemplate(const QString& appDir, TemplateButton button, const TeachingFields& fields,
                            Core::RecordStorage storage = Core::RecordStorage::Scrambled);

} // namespace Teaching
