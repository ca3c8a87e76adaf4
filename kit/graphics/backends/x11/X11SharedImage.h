#pragma once
// Putting frame buffers into windows through shared memory (MIT-SHM), where the server
// offers it: the pixels are copied into a segment the server reads, a band of rows at a
// time, instead of going through the connection. GUI thread. Nothing outside backends/x11
// includes it.

#include "X11Common.h"

// Puts the area (inside the buffer) into the window with its top-left corner at (x, y);
// false when shared memory cannot be used on this connection (then the caller puts the
// pixels through the connection; it is not tried again).
bool PutThroughSharedMemory(X11Context& ctx, Window window, const FrameBuffer& buffer, const IRECT& area, int x, int y);
