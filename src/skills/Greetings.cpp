#include "Greetings.h"

namespace Skills {

void answerGreeting(Engine::Turn& /*turn*/)
{
}

} // namespace Skills
