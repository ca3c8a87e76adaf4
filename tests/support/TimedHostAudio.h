#pragma once
// A host's audio thread for the editor tests: a block of 512 frames about every 10 ms, each
// one timed, so a test can show that what the editor does never holds the audio up.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "VstHost.h"

using TimedHostClock = std::chrono::steady_clock;

inline double MsSince(TimedHostClock::time_point start)
{
  return std::chrono::duration<double, std::milli>(TimedHostClock::now() - start).count();
}

class TimedHostAudio
{
public:
  explicit TimedHostAudio(VstHostEffect& host)
    : mThread([this, &host] {
        while (!mStop.load())
        {
          const auto start = TimedHostClock::now();
          host.ProcessBlock(512);
          const double ms = MsSince(start);
          // The first block may carry one-time set-up: only later ones count.
          if (mBlocks.fetch_add(1) > 0)
            mSlowestMs.store(std::max(mSlowestMs.load(), ms));
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      })
  {
  }
  ~TimedHostAudio()
  {
    mStop.store(true);
    mThread.join();
  }
  TimedHostAudio(const TimedHostAudio&) = delete;
  TimedHostAudio& operator=(const TimedHostAudio&) = delete;

  std::atomic<int> mBlocks{0};
  std::atomic<double> mSlowestMs{0.0};

private:
  std::atomic<bool> mStop{false};
  std::thread mThread;
};

// The host's GUI thread: idle calls every interval for the given time; the slowest one in
// milliseconds (the first, which may draw the whole editor, not counted).
inline double SlowestIdleCallMs(VstHostEffect& host, std::chrono::milliseconds duration,
                                std::chrono::milliseconds interval)
{
  double slowest = 0.0;
  const auto end = TimedHostClock::now() + duration;
  for (bool first = true; TimedHostClock::now() < end; first = false)
  {
    const auto start = TimedHostClock::now();
    host.Dispatch(kEffEditIdle);
    if (!first)
      slowest = std::max(slowest, MsSince(start));
    std::this_thread::sleep_for(interval);
  }
  return slowest;
}
