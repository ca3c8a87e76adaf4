/*
 * Runs external programs with posix_spawnp. RunProgram starts the child with stdin on /dev/null
 * and, when asked, stdout on a pipe; it drains the pipe before reaping the child, and with a
 * cancel flag or callback it does both in kWaitStepMs steps that run the callback and send SIGTERM
 * once on cancel. StartProgram reaps its child on a detached thread.
 */
#include "Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

bool Spawn(const std::vector<std::string>& argv, int outputFd, pid_t* pid)
{
  if (argv.empty())
    return false;
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (outputFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  // posix_spawnp searches PATH when args[0] has no slash; the write end duplicated onto stdout
  // loses O_CLOEXEC, while the original pipe ends close at exec.
  const int error = posix_spawnp(pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0;
}

int WaitFor(pid_t pid)
{
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR)
      return -1;
  // A child ended by a signal, or a wait error, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

SpawnResult RunProgram(const std::vector<std::string>& argv, bool captureOutput, const std::atomic<bool>* cancel,
                       const std::function<void()>& whileWaiting)
{
  // Waiting in steps lets a cancel be seen and the caller's work run.
  const bool inSteps = cancel || whileWaiting;
  SpawnResult result;
  int pipeFds[2] = {-1, -1};
  if (captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0)
    return result;
  pid_t pid = 0;
  result.mStarted = Spawn(argv, captureOutput ? pipeFds[1] : -1, &pid);
  // The parent's write end must be closed, or the read loop would never see end of file.
  if (captureOutput)
    close(pipeFds[1]);
  bool cancelled = false;
  auto step = [&] {
    if (whileWaiting)
      whileWaiting();
    if (!cancelled && cancel && cancel->load(std::memory_order_acquire))
    {
      cancelled = true;
      kill(pid, SIGTERM);
    }
  };
  if (result.mStarted && captureOutput)
  {
    char buffer[4096];
    for (;;)
    {
      if (inSteps)
      {
        pollfd fd = {pipeFds[0], POLLIN, 0};
        step();
        // A timeout with no data goes back to step; data or a hang-up falls through to read.
        if (poll(&fd, 1, kWaitStepMs) == 0)
          continue;
      }
      const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
      // End of file ends the loop; an interrupted read is retried, and any other error also ends
      // it.
      if (got > 0)
        result.mOutput.append(buffer, static_cast<size_t>(got));
      else if (got == 0 || errno != EINTR)
        break;
    }
  }
  if (captureOutput)
    close(pipeFds[0]);
  if (result.mStarted && inSteps)
  {
    int status = 0;
    bool exited = false;
    for (;;)
    {
      // WNOHANG lets each wait step run step and sleep; a waitpid error other than EINTR ends the
      // loop with exit code -1.
      const pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid)
      {
        exited = true;
        break;
      }
      if (done < 0 && errno != EINTR)
        break;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMs));
    }
    // A cancelled run reports -1 even when the child exited normally after SIGTERM, and its output
    // is dropped.
    result.mExitCode = exited && WIFEXITED(status) && !cancelled ? WEXITSTATUS(status) : -1;
    if (cancelled)
      result.mOutput.clear();
    return result;
  }
  if (result.mStarted)
    result.mExitCode = WaitFor(pid);
  return result;
}

bool StartProgram(const std::vector<std::string>& argv)
{
  pid_t pid = 0;
  if (!Spawn(argv, -1, &pid))
    return false;
  // The detached thread reaps the child so it does not remain a zombie.
  std::thread([pid] { WaitFor(pid); }).detach();
  return true;
}

bool FindProgram(const char* name, std::string* path)
{
  const char* searchPath = std::getenv("PATH");
  if (!name || !*name || !searchPath)
    return false;
  std::istringstream folders(searchPath);
  std::string folder;
  while (std::getline(folders, folder, ':'))
  {
    // An empty PATH element means the current folder; the first executable candidate wins.
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0)
    {
      if (path)
        *path = candidate;
      return true;
    }
  }
  return false;
}
