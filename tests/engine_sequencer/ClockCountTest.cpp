// Counting the clock many samples at once gives exactly what counting one by one gives:
// the same number of samples before a boundary and the same double, also where sums round.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/sequencer/ClockCount.h"

namespace {

ClockRun CountOneByOne(double position, double boundary, int limit)
{
  ClockRun run{0, position};
  while (run.mSamples < limit && run.mPosition + 1.0 < boundary)
  {
    run.mPosition += 1.0;
    ++run.mSamples;
  }
  return run;
}

void ExpectSameAsOneByOne(double position, double boundary, int limit)
{
  const ClockRun want = CountOneByOne(position, boundary, limit);
  const ClockRun got = CountBelowBoundary(position, boundary, limit);
  EXPECT_EQ(got.mSamples, want.mSamples) << std::hexfloat << position << " to " << boundary << ", limit " << limit;
  if (std::isnan(want.mPosition))
    EXPECT_TRUE(std::isnan(got.mPosition));
  else
    EXPECT_EQ(got.mPosition, want.mPosition) << std::hexfloat << position << " to " << boundary << ", limit " << limit;
}

} // namespace

TEST(ClockCount, MatchesCountingOneByOne)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    double mPosition, mBoundary;
    int mLimit;
  };
  const Case cases[] = {
    {0.0, 5512.5, 4096},        // whole positions, the boundary between two samples
    {0.0, 3.0, 4096},           // a boundary on a whole sample stops one short of it
    {10.0, 11.0, 100},          // the boundary is the very next position
    {10.0, 10.5, 100},          // already as good as at it
    {0.0, 1e9, 44},             // the limit ends the run
    {0.0, 0.0, 0},              // no samples
    {1234.5678, 9999.0, 4096},  // between whole samples, inside a binade
    {4090.3, 4200.7, 4096},     // across 4096, where sums round
    {1.7, 70.2, 4096},          // across several powers of two
    {0.3, 50.0, 64},            // from between 0 and 1
    {-0.6, 50.0, 64},           // from between -1 and 0
    {-5000.25, 100.0, 4096},    // below 0 up past it (a host position before the song)
    {-5000.0, -20.0, 4096},     // whole, below 0
    {-inf, 10.0, 512},          // held below every boundary
    {-inf, -inf, 512},
    {nan, 10.0, 512},           // nothing usable: nothing counted
    {10.0, nan, 512},
    {0.5, inf, 300},
    {4503599627370495.5, inf, 8},   // the last doubles with a half
    {9007199254740990.0, inf, 8},   // where adding 1 no longer moves
  };
  for (const Case& c : cases)
    ExpectSameAsOneByOne(c.mPosition, c.mBoundary, c.mLimit);
}

TEST(ClockCount, MatchesCountingOneByOneAroundPowersOfTwo)
{
  // Positions as "Sync" makes them (samples per beat x beats): any fraction, near the
  // powers of two where the spacing of doubles doubles.
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> fraction(-3.0, 3.0);
  std::uniform_int_distribution<int> limit(1, 4096);
  std::uniform_real_distribution<double> ahead(0.0, 5000.0);
  for (int e = 0; e < 52; ++e)
  {
    for (int trial = 0; trial < 40; ++trial)
    {
      const double position = std::ldexp(1.0, e) + fraction(random) * std::ldexp(1.0, e > 12 ? 12 : e);
      ExpectSameAsOneByOne(position, position + ahead(random), limit(random));
      ExpectSameAsOneByOne(-position, -position + ahead(random), limit(random));
    }
  }
}
