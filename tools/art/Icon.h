// The program's icon: a dark key panel with a four-by-four grid of step keys, one lit per
// step, the playing step brighter. Drawn on whole pixels for each size it ships in.
#pragma once

#include "Canvas.h"

namespace art {

// The sizes drawn, largest first: the program compiles in 64 to 16 (app/ProgramIcon.cpp) for
// its window; every size is installed in the desktop's icon theme (packaging/).
inline constexpr int kIconSizes[] = {256, 128, 64, 48, 32, 24, 16};

Canvas MakeProgramIcon(int size);

} // namespace art
