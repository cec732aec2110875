#pragma once

#include "core/KnowledgeBase.h"
#include "core/Turn.h"

namespace Knowledge {

/// Topic templates of one kind, 5 words first: the first record whose words all occur in
/// slots 1–40 and whose required tag is the current tag answers. True when one answered.
bool matchTopicTemplates(Core::Turn& turn, Core::TemplateKind kind);
/// Classic templates of one kind, 5 words first; the mood and a coin toss pick the answer.
/// True when one answered.
bool matchClassicTemplates(Core::Turn& turn, Core::TemplateKind kind);

/// Statements answered from the sentence templates: topic templates, then classic ones.
Core::Outcome matchStatementTemplates(Core::Turn& turn);

} // namespace Knowledge
