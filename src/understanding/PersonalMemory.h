#pragma once

#include "core/Turn.h"

#include <QString>

namespace Understanding {

/// What the user tells about themself in any wording, read clause by clause with the intent the
/// model hears as the topic of clauses that name none: kept in the user's facts file and
/// acknowledged. Done when it answered. `toldOnly`: only when the model hears a fact told (or a
/// correction), not on a topic of talk or an unknown sentence.
Core::Outcome takeFacts(Core::Turn& turn, bool toldOnly);

/// A question about what the user told, the topic given by the intent ("otazka-…"); answers
/// honestly when it was not told. True when it answered.
bool answerFactQuestion(Core::Turn& turn, const QString& intent);

/// A question about what the user told of a family member ("Co dělá brácha?", "Která žije v
/// Anglii?"); true when it answered.
bool answerAboutMember(Core::Turn& turn);

/// "Zapomeň na to", "zapomeň, kde bydlím", "zapomeň všechno" (after a yes); true when it answered.
bool forgetFacts(Core::Turn& turn);

/// A yes or no to the bot's own offer (forget everything, a new birthday in the profile); true
/// when it answered.
bool answerPendingOffer(Core::Turn& turn);

/// "Co o mně víš?" in grouped sentences.
QString factsOverview(Core::Turn& turn);

/// The name the user asked to be called by, once per session into the salutation.
void applyStoredSalutation(Core::Turn& turn);

/// Lower case without diacritics.
QString foldWord(QStringView word);

} // namespace Understanding
