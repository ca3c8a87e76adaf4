#pragma once
// The private folders of one test process.

#include <string>

namespace TestEnvironment {

// The process's own temporary folder (HOME points into it).
const std::string& Root();
// A fresh, empty sub-folder of Root().
std::string MakeFolder(const std::string& name);

} // namespace TestEnvironment
