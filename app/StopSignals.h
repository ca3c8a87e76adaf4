#pragma once
// SIGTERM and SIGINT end the program the orderly way: the handler only raises a flag that
// the GUI loop checks at its next turn (a few tens of milliseconds at most).
//
// Threads: install on the main thread before any other thread starts; the flag is read on
// the GUI thread and set on whichever thread the signal arrives.

#include <atomic>

// Installs the handlers; the flag they raise.
const std::atomic<bool>& InstallStopSignals();
