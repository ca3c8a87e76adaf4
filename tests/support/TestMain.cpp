// Runs the tests of one program with a private HOME, XDG_CONFIG_HOME and documents folder,
// removed afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestEnvironment.h"

int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  const std::string& root = TestEnvironment::Root();
  const std::string home = TestEnvironment::MakeFolder("home");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  unsetenv("XDG_DOCUMENTS_DIR");
  // No test may open a dialog on the developer's screen; the X11 tests start their own
  // server and point DISPLAY at it.
  unsetenv("DISPLAY");
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return result;
}
