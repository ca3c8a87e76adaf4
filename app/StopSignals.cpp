/*
 * Turns SIGTERM and SIGINT into a flag the caller polls. The handler also writes a byte to a pipe,
 * whose read end a detached thread drains, running the current stop callback once per byte.
 * SetStopCallback and that thread share the callback under one mutex.
 */
#include "StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

namespace {

std::atomic<bool> gStopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");
// The handler's wake-up of the callback thread (write is safe in a signal handler).
int gWakePipe[2] = {-1, -1};

struct StopCallback
{
  std::mutex mMutex;
  std::function<void()> mCallback;
};

// Never destroyed: the callback thread may outlive main.
StopCallback& Callback()
{
  static StopCallback* callback = new StopCallback;
  return *callback;
}

extern "C" void OnStopSignal(int /*signal*/)
{
  gStopRequested.store(true, std::memory_order_release);
  // The handler saves and restores errno because the write below may change it under interrupted
  // code.
  const int savedErrno = errno;
  const char byte = 1;
  (void)!write(gWakePipe[1], &byte, 1);
  errno = savedErrno;
}

void RunCallbacks()
{
  char byte = 0;
  for (;;)
  {
    const ssize_t got = read(gWakePipe[0], &byte, 1);
    // A read interrupted by a signal is retried. End of file or an error ends the thread.
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return;
    StopCallback& callback = Callback();
    // The lock is held while the callback runs, so a replacement waits until it returns.
    std::lock_guard<std::mutex> lock(callback.mMutex);
    if (callback.mCallback)
      callback.mCallback();
  }
}

} // namespace

const std::atomic<bool>& InstallStopSignals()
{
  // If the pipe cannot be made, no thread starts. The flag is still raised.
  if (pipe2(gWakePipe, O_CLOEXEC) == 0)
  {
    // A burst of signals must never block the handler.
    fcntl(gWakePipe[1], F_SETFL, O_NONBLOCK);
    std::thread(RunCallbacks).detach();
  }
  struct sigaction action{};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  return gStopRequested;
}

void SetStopCallback(std::function<void()> callback)
{
  StopCallback& stop = Callback();
  std::lock_guard<std::mutex> lock(stop.mMutex);
  stop.mCallback = std::move(callback);
}
