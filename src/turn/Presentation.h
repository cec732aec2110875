#pragma once

#include "core/Turn.h"

#include <QList>
#include <QStringView>

#include <utility>

namespace Conversation {

/// The masculine (1) or feminine (2) half of an answer written as "He form./She form.".
QString pickGenderVariant(Core::Turn& turn, int variant);
/// The web addresses in a text ("https://…", "www.…", up to the next blank), as start and length.
QList<std::pair<qsizetype, qsizetype>> webAddresses(QStringView text);
/// Shows the answer: the empty-line remark, the gender pick, then typing or a fade.
void presentAnswer(Core::Turn& turn);

} // namespace Conversation
