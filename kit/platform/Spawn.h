#pragma once
// Starting other programs: always with an argument vector (posix_spawnp, searched on
// PATH), never through a shell, with standard input from /dev/null.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

struct SpawnResult
{
  bool mStarted = false;
  int mExitCode = -1; // -1 when it did not exit normally
  std::string mOutput; // standard output, when captured
};

// Runs the program and waits for it; captures its standard output when asked. When cancel
// becomes true meanwhile, the program is terminated and the result is that of a failure.
// whileWaiting, when given, runs on the calling thread every kWaitStepMs or so until the
// program ends (a caller's own work meanwhile, such as a window's refresh).
inline constexpr int kWaitStepMs = 20;
SpawnResult RunProgram(const std::vector<std::string>& argv, bool captureOutput,
                       const std::atomic<bool>* cancel = nullptr, const std::function<void()>& whileWaiting = {});
// Starts the program without waiting; a detached thread collects its exit.
bool StartProgram(const std::vector<std::string>& argv);
// True when an executable of that name is on PATH.
bool FindProgram(const char* name, std::string* path = nullptr);
