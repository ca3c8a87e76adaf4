#pragma once
// A host at work beside its editor: its audio thread processing blocks of 512 frames about
// every 10 ms, and its GUI thread making idle calls at its own rate, each on a thread of
// its own that counts the calls that returned. A test shows with the counts that the host
// goes on while the editor does something (a menu held open, say): calls that keep
// returning meanwhile did not wait for it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "VstHost.h"
#include "support/WaitUntil.h"

// One of the host's threads: calls work, then pauses for the interval, until it ends.
class CountedHostThread
{
public:
  CountedHostThread(std::function<void()> work, std::chrono::milliseconds interval)
    : mThread([this, work = std::move(work), interval] {
        while (!mStop.load())
        {
          work();
          mReturned.fetch_add(1);
          std::this_thread::sleep_for(interval);
        }
      })
  {
  }
  ~CountedHostThread()
  {
    mStop.store(true);
    mThread.join();
  }
  CountedHostThread(const CountedHostThread&) = delete;
  CountedHostThread& operator=(const CountedHostThread&) = delete;

  // Calls that have returned so far.
  int Returned() const { return mReturned.load(); }

private:
  std::atomic<bool> mStop{false};
  std::atomic<int> mReturned{0};
  std::thread mThread; // last: starts once the flags exist
};

class HostAudioThread : public CountedHostThread
{
public:
  explicit HostAudioThread(VstHostEffect& host)
    : CountedHostThread([&host] { host.ProcessBlock(512); }, std::chrono::milliseconds(10))
  {
  }
  int Blocks() const { return Returned(); }
};

class HostIdleThread : public CountedHostThread
{
public:
  HostIdleThread(VstHostEffect& host, std::chrono::milliseconds interval)
    : CountedHostThread([&host] { host.Dispatch(kEffEditIdle); }, interval)
  {
  }
  int IdleCalls() const { return Returned(); }
};

// While something of the editor stays open (a menu, say) and the host's idle thread and
// audio thread run: waits until at least idleCalls more idle calls and blocks more audio
// blocks have returned; then stillOpen() must hold. Each call counted began and returned
// while it was open, so none of them waited for it. A call that does wait leaves the
// thread stuck until it closes: the test fails, closes it, and the thread ends.
inline testing::AssertionResult HostGoesOnMeanwhile(const HostIdleThread& idle, const HostAudioThread& audio,
                                                    int idleCalls, int blocks, const std::function<bool()>& stillOpen)
{
  const int idleCallsBefore = idle.IdleCalls();
  const int blocksBefore = audio.Blocks();
  // Only a hung call reaches the limit: the test fails instead of stalling.
  const auto end = std::chrono::steady_clock::now() + kHungTestLimit;
  while (idle.IdleCalls() < idleCallsBefore + idleCalls || audio.Blocks() < blocksBefore + blocks)
  {
    if (std::chrono::steady_clock::now() > end)
      return testing::AssertionFailure() << "stuck: only " << idle.IdleCalls() - idleCallsBefore << " idle calls and "
                                         << audio.Blocks() - blocksBefore << " blocks returned";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!stillOpen())
    return testing::AssertionFailure() << "it closed before the host's calls were counted";
  return testing::AssertionSuccess();
}
