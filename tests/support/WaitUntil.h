#pragma once
// Waiting in a test. A test checks progress and order, never the clock: it waits for a
// positive sign that a step took effect by polling a condition. kHungTestLimit only stops a
// hung test; it measures nothing and is far beyond what any step takes on a loaded two-core
// machine under the sanitizers, where starting a program or showing a dialog can take
// seconds.

#include <chrono>
#include <functional>
#include <thread>

inline constexpr std::chrono::seconds kHungTestLimit{60};

// Polls done() until it holds (true) or the limit passes (false).
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kHungTestLimit)
{
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end)
  {
    if (done())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}
