#include "BasicSentences.h"

namespace Skills {

void answerBasicSentence(Engine::Turn& /*turn*/)
{
}

} // namespace Skills
