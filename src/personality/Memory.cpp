#include "Memory.h"

namespace Personality {

Engine::Outcome memoriseStatement(Engine::Turn& /*turn*/)
{
    return Engine::Outcome::Continue;
}

void recallStatement(Engine::Turn& /*turn*/)
{
}

} // namespace Personality
