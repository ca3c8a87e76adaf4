#pragma once
// How the kit's dialogs look, drawn into a frame buffer of the dialog's size with no window
// system involved: the window systems put the picture into their windows, and tests read
// its pixels headless. GUI thread.

#include "IDialog.h"
#include "kit/graphics/drawing/FrameBuffer.h"

// The face and every control: labels, group boxes, icons, push buttons (the one pressedId
// names sunk, the one Enter presses with a thick frame, the focused one with a dotted focus
// frame inside), drop-down lists showing their choice, and edit fields (the caret when
// focused). Texts in the dialog's font, else the kit's. At a scale (percent: the editor's)
// the buffer is the dialog's size scaled, and everything in it is drawn larger, texts
// rasterised at their scaled sizes.
void DrawDialog(FrameBuffer& fb, const IDialog& dialog, int pressedId = -1, int percent = 100);

// Where the focus frame of a push button lies: a dotted rectangle this far inside it (at 100%).
inline constexpr int kFocusFrameInset = 3;
