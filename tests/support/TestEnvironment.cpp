/*
 * Root makes one temporary folder per process on first use and keeps it; MakeFolder gives a named
 * sub-folder of it, emptied on every call.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace TestEnvironment {

const std::string& Root()
{
  // The lambda runs once; a failing mkdtemp throws.
  static const std::string root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "gantrix-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot create a temporary folder for the tests");
    return pattern;
  }();
  return root;
}

std::string MakeFolder(const std::string& name)
{
  const std::filesystem::path folder = std::filesystem::path(Root()) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

} // namespace TestEnvironment
