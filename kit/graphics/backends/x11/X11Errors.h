#pragma once
// Xlib's process-wide state as the kit's connections need it: the error handler that
// reports errors on our connections instead of ending the process, and Xlib's thread
// support. Any thread (each connection is used by one thread at a time). Nothing outside
// backends/x11 includes it.

#include <X11/Xlib.h>

// Before the first connection is opened.
void InitXlibThreads();
// Our connections: errors on them are reported and counted, not fatal.
void RegisterDisplay(Display* display);
void UnregisterDisplay(Display* display);
// Makes sure the error handler is ours (a host may have set its own since); errors seen
// so far on the display.
long ErrorCount(Display* display);
