#include "Criticism.h"

namespace Personality {

void criticiseStatement(Engine::Turn& /*turn*/)
{
}

void criticiseQuestion(Engine::Turn& /*turn*/)
{
}

} // namespace Personality
