#pragma once

namespace Knowledge {

/// The knowledge tables filled at start-up.
struct KnowledgeBase
{
};

} // namespace Knowledge
