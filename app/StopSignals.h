#pragma once
// SIGTERM and SIGINT end the program the orderly way: the handler only raises a flag that
// the GUI loop checks at its next turn (a few tens of milliseconds at most), and wakes a
// thread of its own that calls the stop callback, which ends a modal dialog or menu that
// keeps the GUI loop waiting.
//
// Threads: install on the main thread before any other thread starts; the flag is read on
// the GUI thread and set on whichever thread the signal arrives; the callback runs on the
// signals' own thread.

#include <atomic>
#include <functional>

// Installs the handlers; the flag they raise.
const std::atomic<bool>& InstallStopSignals();

// What to do, beside raising the flag, when a stop signal arrives (empty: nothing). Any
// thread; once it returns, a callback it replaced is no longer running.
void SetStopCallback(std::function<void()> callback);
