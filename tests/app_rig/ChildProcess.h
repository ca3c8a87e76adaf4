#pragma once
// A program a test starts and stops by its process id: its own environment additions, its
// standard output and error in a log file, and waiting for its end.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/WaitUntil.h"

class ChildProcess
{
public:
  ChildProcess() = default;
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (searched on PATH) with the test's environment plus environment
  // (an empty value removes the variable); output goes to logPath.
  bool Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
             const std::string& logPath);

  pid_t Pid() const { return mPid; }
  bool Running();
  // The exit code once the process ended within the time (-1 for a signal); nothing when it
  // still runs.
  std::optional<int> WaitExit(std::chrono::milliseconds limit = kHungTestLimit);
  void Signal(int signal);
  // SIGTERM, then SIGKILL when it has not ended within the time; waits for it.
  void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));
  std::string Log() const;

private:
  pid_t mPid = -1;
  std::optional<int> mExitCode;
  std::string mLogPath;
};
