#pragma once
// How a saved MIDI port name finds its port, at start and in the setup dialog alike: the
// first port of exactly that name, else the first whose name differs only in the case of
// its (ASCII) letters. Any thread.

#include <string>
#include <vector>

// The position of the port in names, or -1.
int FindPortName(const std::vector<std::string>& names, const std::string& name);

// The port names as the lists show them and the settings keep them: a name that an earlier
// port already has gets " (2)", " (3)" ... (the first free one), so two identical devices
// have texts of their own and each text finds its own port. Ports keep their order.
std::vector<std::string> DistinctPortNames(const std::vector<std::string>& names);
