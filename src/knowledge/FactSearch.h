#pragma once

#include "core/Turn.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace Knowledge {

/// What a fact question asks about its entity.
enum class FactRelation {
    Any,         // who or what it is: the record as it stands
    Author,      // wrote
    Composer,    // composed
    Painter,     // painted, sculpted
    Inventor,    // invented, thought up
    Discoverer,  // discovered
    Founder,     // founded
    Director,    // directed a film
    Born,
    Died,
    When,        // the date of an event
    Capital,
    Population,
    Area,
    Height,
    Length,
    Where,
    Office,      // who holds an office, of which country
    Superlative, // the highest, longest, largest …
    Abbreviation,
    Currency,
    First,      // who or what was the first
    BirthPlace, // where born
    DeathPlace, // where died
    River,      // the river a town lies on
    Source,     // where a river rises
    Mouth,      // where a river flows to
};

/// The relation an intent of the fact family stands for ("fakt-autor", "fakt-vyska", …).
std::optional<FactRelation> relationOfIntent(QStringView intent);

enum class FactKind {
    None,     // not a fact question this search takes
    Answer,   // the fact, in a sentence naming the entity
    DontKnow, // an honest "I don't know" that names the topic
};

struct FactReply
{
    QString text;
    FactKind kind = FactKind::None;
    bool fromFacts = false; // the answer is a record of the facts table
    bool topicKnown = false; // "I don't know" about a topic the tables have, for another relation
};

struct FactIndex;
/// Every record of the knowledge tables by the stems of its words, for ranking by BM25.
std::shared_ptr<const FactIndex> makeFactIndex(const Core::KnowledgeBase& knowledge);

/// The question of the turn as it was typed, the relation read from its words.
FactReply answerFactQuestion(const Core::Turn& turn);
/// A question whose relation is known (an intent model's): the entity as its words were typed.
FactReply answerFact(const Core::Turn& turn, FactRelation relation, const QStringList& entityWords);
/// The same for any sentence, as the benchmarks and tests ask it.
FactReply answerFactText(const Core::KnowledgeBase& knowledge, const QString& sentence,
                         std::optional<FactRelation> relation = std::nullopt);

/// The stage before the encyclopedia: questions that ask a relation the record tables answer
/// only in passing (who wrote, when born, how high, offices of a country). Done when answered.
Core::Outcome answerFactsFirst(Core::Turn& turn);
/// Before the intents of the layer: questions whose words leave no doubt what they ask (who was
/// the first, where born, which river), so that no small-talk reply takes them.
bool answerFactsEarly(Core::Turn& turn);
/// After every other stage left a question unanswered or answered "I don't know": the best
/// record found by meaning, or an honest "I don't know" that names the topic.
bool answerFactsLast(Core::Turn& turn);

} // namespace Knowledge
