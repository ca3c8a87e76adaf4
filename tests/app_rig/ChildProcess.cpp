/*
 * Starts a program with posix_spawnp, its environment merged from the test's own plus per-call
 * overrides, stdin from /dev/null and both output streams in one log file. It then tracks the
 * child by pid: WaitExit polls waitpid and caches the exit code, and Running, Signal and Stop
 * build on that cache. Start must come before the others; until it succeeds mPid stays -1 and they
 * do nothing.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                         const std::string& logPath)
{
  // A std::map keeps one value per name, so an override replaces the inherited value rather than
  // adding a duplicate entry.
  std::map<std::string, std::string> merged;
  for (char** entry = environ; *entry; ++entry)
  {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos)
      merged[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : environment)
  {
    // An empty value deletes the name: {"DISPLAY", ""} starts the child with no DISPLAY at all,
    // not with an empty one.
    if (value.empty())
      merged.erase(name);
    else
      merged[name] = value;
  }
  std::vector<std::string> envText;
  for (const auto& [name, value] : merged)
    envText.push_back(name + "=" + value);
  std::vector<char*> envp;
  // The char* arrays point into envText and args, which must outlive the posix_spawnp call below.
  for (std::string& text : envText)
    envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (std::string& arg : args)
    argp.push_back(arg.data());
  argp.push_back(nullptr);

  mLogPath = logPath;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in order, so stdout already refers to the log when it is duplicated onto
  // stderr.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int error = posix_spawnp(&mPid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    mPid = -1;
  // Clears the code of an earlier run so WaitExit polls the new child.
  mExitCode.reset();
  return error == 0;
}

bool ChildProcess::Running()
{
  return mPid > 0 && !WaitExit(std::chrono::milliseconds(0));
}

std::optional<int> ChildProcess::WaitExit(std::chrono::milliseconds limit)
{
  // A reaped child cannot be waited for again, so its code is kept and returned on every later
  // call.
  if (mExitCode)
    return mExitCode;
  if (mPid <= 0)
    return std::nullopt;
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;)
  {
    int status = 0;
    // WNOHANG makes a zero limit a single check, which Running relies on.
    const pid_t done = waitpid(mPid, &status, WNOHANG);
    if (done == mPid)
    {
      mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return mExitCode;
    }
    if (std::chrono::steady_clock::now() >= end)
      return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void ChildProcess::Signal(int signal)
{
  // Once the child is reaped its pid may belong to another process, so nothing is sent.
  if (mPid > 0 && !mExitCode)
    kill(mPid, signal);
}

void ChildProcess::Stop(std::chrono::milliseconds grace)
{
  if (mPid <= 0 || mExitCode)
    return;
  Signal(SIGTERM);
  if (!WaitExit(grace))
  {
    Signal(SIGKILL);
    // After SIGKILL it waits up to the default limit so the child is reaped.
    WaitExit();
  }
}

std::string ChildProcess::Log() const
{
  std::ifstream file(mLogPath);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
