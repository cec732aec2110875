#pragma once

#include "KnowledgeBase.h"
#include "engine/ConversationState.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace Knowledge {

/// Where the first-match scans of the question and template stages would stop, found by
/// hashing instead of scanning. Every entry keeps the row a scan in file order reaches first.
struct KnowledgeIndex
{
    struct Templates
    {
        qsizetype records = 0;
        int words = 0;
        std::vector<int> wordIds; // records × words, row-major
        QHash<int, int> lastRowOfWord; // one-word tables: word id → highest row
    };

    QHash<QString, int> templateWordIds;
    std::vector<Templates> templates; // as KnowledgeBase::templates
    QHash<QString, QList<int>> mountainsByWord1;
    QHash<QString, int> firstMountainByTag;
    QHash<QString, QList<int>> statesByWord1;
    QHash<QString, int> firstStateByWord1;
    // Names of several words, by the text before their first blank.
    QHash<QString, QList<int>> personsByFirstWord;
    QHash<QString, QList<int>> thingsByFirstWord;
    QHash<QString, QList<int>> placesByFirstWord;
    QHash<QString, int> firstPersonByKey;
    QHash<QString, int> firstAbbreviation;
    std::vector<qsizetype> sizes;

    /// True while the tables still have the sizes the index was built from.
    bool fits(const KnowledgeBase& knowledge) const;
};

KnowledgeIndex makeIndex(const KnowledgeBase& knowledge);
/// Builds the index of tables that are complete; the loader calls it after the load.
void buildIndex(KnowledgeBase& knowledge);
/// The table's index, or one built into `scratch` when the tables were filled by hand.
const KnowledgeIndex& indexOf(const KnowledgeBase& knowledge, std::optional<KnowledgeIndex>& scratch);

/// The text before the first blank.
QStringView firstWordOf(const QString& text);
/// True when `text` is the parts joined by single blanks.
bool equalsJoined(const QString& text, std::initializer_list<QStringView> parts);

} // namespace Knowledge
