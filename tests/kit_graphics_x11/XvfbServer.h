#pragma once
// A private X server for one test process: Xvfb picks a free display number itself
// (-displayfd) and is stopped by its process id.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

class XvfbServer
{
public:
  ~XvfbServer() { Stop(); }

  // Starts the server with a screen of that size and depth and points DISPLAY at it; false
  // when Xvfb cannot start.
  bool Start(const std::string& screen = "1280x1024x24")
  {
    int fds[2];
    if (pipe(fds) != 0)
      return false;
    constexpr int kDisplayFd = 3;
    std::vector<std::string> args = {"Xvfb",   "-displayfd", std::to_string(kDisplayFd), "-screen", "0", screen,
                                     "-nolisten", "tcp",      "-noreset"};
    std::vector<char*> argv;
    for (std::string& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int error = posix_spawnp(&mPid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (error != 0)
    {
      close(fds[0]);
      mPid = -1;
      return false;
    }
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    close(fds[0]);
    if (number.empty())
    {
      Stop();
      return false;
    }
    mDisplay = ":" + number;
    setenv("DISPLAY", mDisplay.c_str(), 1);
    return true;
  }

  void Stop()
  {
    if (mPid <= 0)
      return;
    kill(mPid, SIGTERM);
    int status = 0;
    waitpid(mPid, &status, 0);
    mPid = -1;
  }

  const std::string& Display() const { return mDisplay; }

private:
  pid_t mPid = -1;
  std::string mDisplay;
};
