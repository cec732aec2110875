#include "Calendar.h"

namespace Personality {

Engine::Outcome answerCalendar(Engine::Turn& /*turn*/)
{
    return Engine::Outcome::Continue;
}

} // namespace Personality
