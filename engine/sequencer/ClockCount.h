#pragma once
// Counting the clock position up by one per sample, many samples at once.
//
// The clock's position is a double that went up by 1.0 per processed sample; every sum was
// rounded. Jumping by n in one addition gives the same double wherever every sum on the way
// is exact, which is so:
// - from a whole number below 2^52, for any jump within a block;
// - from 1 or more, while the sums stay inside the binade [2^e, 2^(e+1)) of the start (the
//   step between neighbouring doubles there is at most 1 and divides 1);
// - from -1 or less, while the sums stay at or below 0 (the step only gets finer).
// Elsewhere (a sum that crosses a power of two, a start between -1 and 1 that is not whole)
// the samples are counted one by one, so the result is always what counting gives.

#include <bit>
#include <cmath>
#include <cstdint>

struct ClockRun
{
  int mSamples = 0;      // samples counted
  double mPosition = 0.; // the position after them
};

// The samples, at most `left`, that can be counted from x in one addition (0: count one).
inline int ExactClockJump(double x, int left)
{
  constexpr double kWholeLimit = 4503599627370496.0; // 2^52
  if (std::fabs(x) < kWholeLimit)
  {
    if (static_cast<double>(static_cast<int64_t>(x)) == x)
      return left; // whole: every sum is a whole number below 2^53
    if (x >= 1.0)
    {
      // Sums below the next power of two (its exponent field one up, the mantissa cleared).
      constexpr uint64_t kExponentField = 0x7FF0000000000000ull;
      constexpr uint64_t kExponentOne = 0x0010000000000000ull;
      const double nextPower = std::bit_cast<double>((std::bit_cast<uint64_t>(x) & kExponentField) + kExponentOne);
      const double room = std::ceil(nextPower - x) - 1.0; // nextPower - x is exact
      return room < left ? static_cast<int>(room) : left;
    }
  }
  if (x <= -1.0)
  {
    const double room = std::floor(-x); // sums up to 0
    return room < left ? static_cast<int>(room) : left;
  }
  return 0;
}

// Counts up from position while the next position stays below boundary, at most limit
// samples: the samples in which the clock reaches no step boundary.
inline ClockRun CountBelowBoundary(double position, double boundary, int limit)
{
  ClockRun run{0, position};
  if (position == -INFINITY) // a clock held below every boundary stays there
  {
    if (boundary > position)
      run.mSamples = limit > 0 ? limit : 0;
    return run;
  }
  while (run.mSamples < limit && run.mPosition + 1.0 < boundary) // also false for NaN
  {
    const double x = run.mPosition;
    const int reach = ExactClockJump(x, limit - run.mSamples);
    if (reach < 1)
    {
      run.mPosition += 1.0;
      ++run.mSamples;
      continue;
    }
    // The largest n within reach with x + n below the boundary: a guess from the distance,
    // then corrected with the exact sums themselves.
    const double distance = std::ceil(boundary - x) - 1.0; // inf, or off by one at most
    int n = distance >= reach ? reach : static_cast<int>(distance);
    if (n < 1)
      n = 1;
    while (n < reach && x + (n + 1) < boundary)
      ++n;
    while (n > 1 && !(x + n < boundary))
      --n;
    run.mPosition = x + n;
    run.mSamples += n;
    if (n < reach)
      break; // the boundary is next
  }
  return run;
}
