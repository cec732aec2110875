#include "KnowledgeIndex.h"

namespace Knowledge {

namespace {

std::vector<qsizetype> sizesOf(const KnowledgeBase& kb)
{
    std::vector<qsizetype> sizes{kb.persons.size(), kb.states.size(), kb.mountains.size(), kb.places.size(),
                                 kb.things.size(),  kb.abbreviations.size(), kb.templates.size()};
    for (const TemplateTable& table : kb.templates)
        sizes.push_back(table.records.size());
    return sizes;
}

void keepFirst(QHash<QString, int>& firsts, const QString& key, int row)
{
    if (!firsts.contains(key))
        firsts.insert(key, row);
}

} // namespace

bool KnowledgeIndex::fits(const KnowledgeBase& knowledge) const
{
    return sizes == sizesOf(knowledge);
}

KnowledgeIndex makeIndex(const KnowledgeBase& kb)
{
    KnowledgeIndex index;
    index.sizes = sizesOf(kb);
    for (const TemplateTable& table : kb.templates) {
        KnowledgeIndex::Templates t;
        t.records = table.records.size();
        t.words = table.words;
        t.wordIds.reserve(static_cast<size_t>(t.records * t.words));
        for (int row = 0; row < t.records; ++row) {
            for (int w = 0; w < t.words; ++w) {
                const QString word = table.records[row].value(w);
                auto found = index.templateWordIds.constFind(word);
                if (found == index.templateWordIds.cend())
                    found = index.templateWordIds.insert(word, static_cast<int>(index.templateWordIds.size()));
                t.wordIds.push_back(*found);
            }
            if (t.words == 1)
                t.lastRowOfWord.insert(t.wordIds.back(), row);
        }
        index.templates.push_back(std::move(t));
    }
    for (int row = 0; row < kb.mountains.size(); ++row) {
        index.mountainsByWord1[kb.mountains[row].nameWord1].append(row);
        keepFirst(index.firstMountainByTag, kb.mountains[row].mountainTag, row);
    }
    for (int row = 0; row < kb.states.size(); ++row) {
        index.statesByWord1[kb.states[row].nameWord1].append(row);
        keepFirst(index.firstStateByWord1, kb.states[row].nameWord1, row);
    }
    for (int row = 0; row < kb.persons.size(); ++row) {
        index.personsByFirstWord[firstWordOf(kb.persons[row].fullName).toString()].append(row);
        keepFirst(index.firstPersonByKey, kb.persons[row].personKey, row);
    }
    for (int row = 0; row < kb.things.size(); ++row)
        index.thingsByFirstWord[firstWordOf(kb.things[row].thingName).toString()].append(row);
    for (int row = 0; row < kb.abbreviations.size(); ++row)
        keepFirst(index.firstAbbreviation, kb.abbreviations[row].abbreviation, row);
    for (int row = 0; row < kb.places.size(); ++row)
        index.placesByFirstWord[firstWordOf(kb.places[row].placeName).toString()].append(row);
    return index;
}

void buildIndex(KnowledgeBase& knowledge)
{
    knowledge.index = std::make_shared<const KnowledgeIndex>(makeIndex(knowledge));
}

const KnowledgeIndex& indexOf(const KnowledgeBase& knowledge, std::optional<KnowledgeIndex>& scratch)
{
    if (knowledge.index && knowledge.index->fits(knowledge))
        return *knowledge.index;
    scratch = makeIndex(knowledge);
    return *scratch;
}

QStringView firstWordOf(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? QStringView(text) : QStringView(text).left(blank);
}

bool equalsJoined(const QString& text, std::initializer_list<QStringView> parts)
{
    QStringView rest(text);
    bool first = true;
    for (QStringView part : parts) {
        if (!first) {
            if (rest.isEmpty() || rest.front() != u' ')
                return false;
            rest = rest.mid(1);
        }
        first = false;
        if (!rest.startsWith(part))
            return false;
        rest = rest.mid(part.size());
    }
    return rest.isEmpty();
}

} // namespace Knowledge
