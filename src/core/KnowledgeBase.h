#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace Knowledge {
struct KnowledgeIndex;
class IntentModel;
struct FactIndex;
} // namespace Knowledge

namespace Core {

struct Person
{
    QString fullName;
    QString personKey;
    QString personAnswer;
    int level = 0;
};

struct State
{
    QString nameWord1;
    QString nameWord2;
    QString area;
    QString population;
    QString capital;
    QString displayName;
    QString location;
    int level = 0;
};

/// Every column as decoded; the level is compared as a number where it is used.
struct Mountain
{
    QString nameWord1;
    QString nameWord2;
    QString nameWord3;
    QString mountainTag;
    QString height;
    QString location;
    QString displayName;
    QString level;
};

struct Place
{
    QString placeName;
    QString placeAnswer;
    int level = 0;
};

struct Thing
{
    QString thingName;
    QString thingAnswer;
    int level = 0;
};

struct Abbreviation
{
    QString abbreviation;
    QString meaning;
    int level = 0;
};

/// One template record: every field as text, field 1 at index 0.
using TemplateRecord = QStringList;

/// The twenty template tables, by words (1–5), kind and layout.
enum class TemplateKind { Statement, Question };
enum class TemplateLayout { Classic, Topic };

struct TemplateTable
{
    QString fileName; // "datjs", "int2oz", …
    int words = 0;
    TemplateKind kind = TemplateKind::Statement;
    TemplateLayout layout = TemplateLayout::Classic;
    QList<TemplateRecord> records;
};

inline constexpr int kPersonCapacity = 1000;
inline constexpr int kTableCapacity = 100;
inline constexpr int kWeatherLineCapacity = 34;
inline constexpr int kWeatherEntryCapacity = 374;
inline constexpr int kJokeCapacity = 1000;
inline constexpr int kFactCapacity = 1500;


/// The knowledge tables filled at start-up and read-only afterwards. Rows keep file order.
struct KnowledgeBase
{
    QList<Person> persons;
    QList<State> states;
    QList<Mountain> mountains;
    QList<Place> places;
    QList<Thing> things;
    QList<Abbreviation> abbreviations;
    /// Facts people ask about ("fakta.txt"): key words, answer, level; empty without the file.
    QList<Thing> facts;
    QStringList weather; // 9-character entries, in date order
    QStringList jokes;   // JokeCount = jokes.size()
    QList<TemplateTable> templates; // in load order
    /// The understanding layer's words and answers by section ("porozumeni.txt"); empty without it.
    QHash<QString, QStringList> phrases;
    /// Lookups over the tables above, built by the loader (buildIndex); answers as a scan would.
    std::shared_ptr<const Knowledge::KnowledgeIndex> index;
    /// The intent model trained from the example sentences ("zamery.bin"); null without it.
    std::shared_ptr<const Knowledge::IntentModel> intents;
    /// Every record by the stems of its words, for the search by meaning.
    std::shared_ptr<const Knowledge::FactIndex> factIndex;
};

} // namespace Core
