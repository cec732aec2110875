#pragma once

#include "core/Turn.h"

#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <initializer_list>
#include <utility>

namespace Understanding {

using Fields = std::initializer_list<std::pair<QStringView, QString>>;

/// The entries of a section of the phrase book; none when it is missing.
const QStringList& entries(const Core::Turn& turn, QStringView section);

/// The first line of the section that begins with the word `word`; none when there is none.
const QString* lineStartingWith(const Core::Turn& turn, QStringView section, QStringView word);

/// True when the section holds the one-word line `word`.
bool isEntry(const Core::Turn& turn, QStringView section, QStringView word);

/// `{he|she}` picked by the user's sex, `{field}` replaced by its value.
QString expand(QStringView text, bool male, Fields fields = {});

/// One entry of the section, drawn at random and expanded; empty when the section is missing.
QString say(Core::Turn& turn, QStringView section, Fields fields = {});

/// The words of the sentence from slot 1, as long as they run.
qsizetype wordCount(const Core::ConversationState& s);

/// True when a line of the section occurs in the words from slot `from` on: its words in a row,
/// a word ending in "*" standing for every word that begins so. `at` gets the slot it begins at.
bool hasLine(const Core::Turn& turn, QStringView section, int from = 1, int* at = nullptr);
bool matchesAt(const Core::ConversationState& s, QStringView line, int slot);

/// A line of a "…-slova" section that occurs in the sentence, and the slot it begins at.
struct Signal
{
    QString section;
    int slot = 0;
};
using Signals = QVarLengthArray<Signal, 8>;

/// Every signal line of the phrase book that occurs in the sentence, found in one pass.
Signals signalsOf(const Core::Turn& turn);

/// The words of the sentence, folded, from slot 1 as long as they run.
QStringList foldedWordsOf(const Core::ConversationState& s);

/// The words from slot `from` on as typed, joined by blanks (punctuation already gone).
QString typedFrom(const Core::ConversationState& s, int from, int to = 40);

} // namespace Understanding
