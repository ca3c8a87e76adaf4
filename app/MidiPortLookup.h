#pragma once
// How a saved MIDI port name finds its port, at start and in the setup dialog alike: the
// first port of exactly that name, else the first whose name differs only in the case of
// its (ASCII) letters. Any thread.

#include <string>
#include <vector>

// The position of the port in names, or -1.
int FindPortName(const std::vector<std::string>& names, const std::string& name);
