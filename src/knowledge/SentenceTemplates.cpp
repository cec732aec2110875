#include "SentenceTemplates.h"

namespace Knowledge {

void matchStatementTemplates(Engine::Turn& /*turn*/)
{
}

} // namespace Knowledge
