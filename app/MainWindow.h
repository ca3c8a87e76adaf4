#pragma once
// The program's main window: the kit's top-level window titled "Gantrix" with the menu bar
// command "Audio/MIDI Setup..." and the plug-in's editor under it. Its WM_CLASS
// ("gantrix", "Gantrix") and process id let a second start find it.
//
// Threads: the GUI thread (the program's main thread).

#include <atomic>
#include <functional>

#include "ProgramResources.h"

class IPlugBase;

inline constexpr const char* kMainWindowTitle = "Gantrix";
inline constexpr const char* kMainWindowClass = "Gantrix";
inline constexpr const char* kMainWindowInstance = "gantrix";

// Opens the window with the plug-in's editor and tells the plug-in; false (with "couldn't
// attach gui" on standard output) when it cannot open.
bool OpenMainWindow(IPlugBase& plug, std::function<void(int command)> onCommand);

// Runs the GUI loop until the user closes the window or stop is raised; onIdle runs at every
// turn. The window is closed afterwards either way.
void RunMainWindow(IPlugBase& plug, const std::atomic<bool>& stop, const std::function<void()>& onIdle);
