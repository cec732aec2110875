#include "Insults.h"

namespace Personality {

Engine::Outcome answerInsultPhrase(Engine::Turn& /*turn*/)
{
    return Engine::Outcome::Continue;
}

} // namespace Personality
