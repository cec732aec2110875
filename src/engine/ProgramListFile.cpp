#include "ProgramListFile.h"

namespace Engine {

ProgramList readProgramList(const QString& /*path*/)
{
    return {};
}

} // namespace Engine
