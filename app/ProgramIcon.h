#pragma once
// The program's icon in the sizes it is compiled in with (64, 32, 24 and 16 pixels, from
// resources/icon), as the main window hands it to the window system. GUI thread.

#include <vector>

#include "kit/graphics/dialog/IDialog.h"

// Largest first, straight (not premultiplied) ARGB. A size that is missing or cannot be
// decoded is left out, with a message on standard error.
std::vector<IMainWindowOptions::Icon> LoadProgramIcons();
