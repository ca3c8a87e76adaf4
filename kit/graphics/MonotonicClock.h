#pragma once
// Milliseconds on the monotonic clock, for intervals only (double-clicks, frame timing):
// the wall clock may jump.

#include <chrono>

inline long NowMs()
{
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
