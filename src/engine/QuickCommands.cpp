#include "QuickCommands.h"

namespace Engine {

void runQuickCommands(Turn& /*turn*/)
{
}

} // namespace Engine
