#pragma once
// The 28 programs of the factory bank that are not "Init".

#include <vector>

#include "ProgramBuilder.h"

std::vector<ProgramBuilder> MakeFactoryPrograms();
