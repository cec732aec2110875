#include "GrammarCheck.h"

namespace Teaching {

void checkGrammar(Engine::Turn& /*turn*/)
{
}

} // namespace Teaching
