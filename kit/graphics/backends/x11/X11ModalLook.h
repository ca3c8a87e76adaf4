#pragma once
// The kit's pop-up menus are drawn in the dialogs' look.

#include "kit/graphics/dialog/DialogLook.h"
