#pragma once
// The module (program or plug-in library) that holds the plug-in code, and its folder.

#include <string>

class WDL_String;

// Any address inside a module identifies it; null stands for the running program itself.
using ModuleHandle = const void*;

// The module of the plug-in code: null in the stand-alone program, an address inside the
// library in the plug-in library (set by the library's load-time entry).
extern ModuleHandle gModuleInstance;

// The module's file path ("" when it cannot be read).
std::string GetModulePath(ModuleHandle module);

// folder := the module's path up to and including its last '/'; "" when the path cannot be
// read, holds no '/' or ends with one.
void GetModuleFolder(ModuleHandle module, WDL_String* folder);

// The folder part of a path by the rule above (exposed for callers with a path at hand).
std::string FolderOfPath(const std::string& path);

// Keeps the shared library that holds the address loaded until the process ends, even after
// the plug-in library that brought it in is unloaded: for libraries that keep state in
// globals of their own (an unload would strand it). False when that cannot be done.
bool KeepLoaded(const void* address);
