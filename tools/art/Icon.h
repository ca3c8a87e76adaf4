// The program's icon: a dark key panel with a four-by-four grid of step keys, one lit per
// step, the playing step brighter. Drawn on whole pixels for each size it ships in.
#pragma once

#include "Canvas.h"

namespace art {

// The sizes the program carries, largest first.
inline constexpr int kIconSizes[] = {64, 32, 24, 16};

Canvas MakeProgramIcon(int size);

} // namespace art
