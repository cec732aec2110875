#include "Encyclopedia.h"

namespace Knowledge {

void answerQuestion(Engine::Turn& /*turn*/)
{
}

} // namespace Knowledge
