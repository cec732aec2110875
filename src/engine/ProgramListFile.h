#pragma once

#include "ProgramList.h"

namespace Engine {

/// Reads the program list file "databaze/programy.dbf".
ProgramList readProgramList(const QString& path);

} // namespace Engine
