#pragma once
// The text entry's own window, for hosts that keep the keyboard focus (GUI thread).
// Nothing outside backends/x11 includes it.

#include "X11Common.h"

// A small dialog-type window with that title over the entry's place (editor coordinates)
// in the editor window, mapped and raised; 0 when it cannot be made.
Window MakeEntryWindow(X11Context& ctx, Window editor, Colormap colormap, const IRECT& entry, const char* title);
