/*
 * Tests the noise source's single shared sequence. Take(n) hands a run the next n steps of that
 * sequence, and Next advances the run. The first test follows the sequence from its start value of
 * 1 and checks that the shared state ends where the run's last step ended. The second test has
 * four threads take runs at once and checks that no two runs start at the same state. The third
 * test checks that the noise waveform sounds before any control tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/synth/NoiseGenerator.h"
#include "SynthRig.h"

// Each test runs in its own process, so the shared generator starts at 1 here.
TEST(Noise, SharedSequenceStartsAtOneAndWraps)
{
  EXPECT_EQ(NoiseGenerator::SharedState(), 1);
  NoiseGenerator run = NoiseGenerator::Take(4);
  // The fourth product overflows 32 bits and wraps to a negative state.
  const int32_t expected[] = {16807, 282475249, 1622647863, -1199696159};
  for (int32_t state : expected)
  {
    const double value = run.Next();
    EXPECT_EQ(run.State(), state);
    // Each value is the state scaled by about 2^-31, so it lies in [-1, 1).
    EXPECT_DOUBLE_EQ(value, state * 4.6566129e-10);
  }
  EXPECT_EQ(NoiseGenerator::SharedState(), -1199696159);
}

TEST(Noise, ConcurrentRendersNeverShareAValue)
{
  constexpr int kThreads = 4;
  constexpr int kRuns = 20000;
  constexpr int kLength = 44;
  std::vector<std::vector<int32_t>> starts(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
  {
    threads.emplace_back([&starts, t] {
      for (int r = 0; r < kRuns; ++r)
      {
        NoiseGenerator run = NoiseGenerator::Take(kLength);
        run.Next();
        // Only the state after each run's first step is kept; a duplicate would mean two runs were
        // handed overlapping stretches.
        starts[static_cast<size_t>(t)].push_back(run.State());
        for (int i = 1; i < kLength; ++i)
          run.Next();
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();

  std::vector<int32_t> all;
  for (const auto& s : starts)
    all.insert(all.end(), s.begin(), s.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "two runs began at the same state";

  // Exactly kThreads x kRuns x kLength steps were taken from the start value 1.
  uint32_t expected = 1;
  // Unsigned 32-bit multiplication wraps as the generator does, so casting the result back gives
  // the expected signed state.
  for (long i = 0; i < long{kThreads} * kRuns * kLength; ++i)
    expected *= NoiseGenerator::kMultiplier;
  EXPECT_EQ(NoiseGenerator::SharedState(), static_cast<int32_t>(expected));
}

TEST(Noise, SoundsBeforeTheFirstControlTickWhileSawWaits)
{
  for (int waveform : {0, 2})
  {
    SynthRig rig;
    rig.Set(kSynthWaveform, waveform);
    rig.NoteOn(60);
    std::vector<double> out(44);
    // This renders without a ControlTick first: noise (waveform 2) sounds at once, while the saw
    // (waveform 0) stays silent.
    rig.Synth().Render(out.data(), 44);
    if (waveform == 2)
    {
      EXPECT_GT(Peak(out, 0, out.size()), 0.0);
    }
    else
    {
      EXPECT_EQ(Peak(out, 0, out.size()), 0.0);
    }
  }
}
