#pragma once
// Heap calls made by the threads that ask for them to be counted: malloc, calloc, realloc,
// free and the aligned forms (operator new and delete come through them). The counting
// itself allocates nothing and takes no lock.
//
// HeapCalls.cpp must be compiled into the program itself (not a library): in a plain build
// it takes the C library's allocation functions' place for the whole process, the plug-in
// libraries a test opens included; under a sanitizer it installs the sanitizer's hooks.
//
// Threads: each operation acts on the calling thread's own count.

namespace HeapCalls {

// Counting on this thread begins (again at 0).
void Start();
// Counting on this thread stops; returns the calls counted since Start.
long Stop();
// The calls counted so far without stopping.
long Count();
// Calls between Pause and Resume are not counted (a host's own work inside a callback).
void Pause();
void Resume();

} // namespace HeapCalls
