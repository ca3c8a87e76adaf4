// Audio blocks: control ticks across blocks, unusable sample rates, the render buffer and
// the synthesizer switch.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/SequencerRig.h"
#include "engine/sequencer/ControlTicks.h"

// Each case lists, block by block, the sub-blocks NextSubBlock cuts and whether a control tick
// begins at each; a tick's unused part carries into the next block, so with ticks of 44 and blocks
// of 100, 44+44+12 leaves 32 to open the second block, then 44 and 24, leaving 20 for the third.
TEST(AudioBlock, ControlTicksAreCarriedAcrossBlocks)
{
  struct Case
  {
    int mTickLength, mBlockSize;
    std::vector<std::vector<std::pair<int, bool>>> mBlocks; // (length, a tick begins)
  };
  const Case cases[] = {
    {44, 100, {{{44, true}, {44, true}, {12, true}}, {{32, false}, {44, true}, {24, true}}, {{20, false}, {44, true}, {36, true}}}},
    {44, 10, {{{10, true}}, {{10, false}}, {{10, false}}, {{10, false}}, {{4, false}, {6, true}}, {{10, false}}}},
    {48, 96, {{{48, true}, {48, true}}, {{48, true}, {48, true}}}},
  };
  for (const Case& c : cases)
  {
    // Starts at 0 so the very first sub-block begins a tick; it lives outside the block loop so
    // the rest of a tick carries over.
    int tickRemaining = 0;
    for (size_t block = 0; block < c.mBlocks.size(); ++block)
    {
      std::vector<std::pair<int, bool>> cuts;
      int remaining = c.mBlockSize;
      while (remaining > 0)
      {
        const SubBlock sub = NextSubBlock(c.mTickLength, tickRemaining, remaining);
        // A zero length would never shrink remaining, so the loop would spin forever.
        ASSERT_GT(sub.mLength, 0);
        cuts.emplace_back(sub.mLength, sub.mTickBegins);
        remaining -= sub.mLength;
      }
      EXPECT_EQ(cuts, c.mBlocks[block]) << "tick " << c.mTickLength << " block " << block;
    }
  }
}

TEST(AudioBlock, UnusableSampleRatesGiveSilenceAndNoSteps)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each of these rates is unusable, whether below 1000, zero, negative or NaN, and must give
  // silence and no steps rather than a stall or garbage.
  for (const double rate : {999.0, 0.0, -44100.0, nan})
  {
    SequencerRig rig(rate, 512);
    rig.Set(kSynthOnOff, 1.0);
    rig.Plug().Start();
    rig.ClearEvents();
    rig.Run(4096);
    EXPECT_EQ(rig.PeakOutput(), 0.0) << rate;
    EXPECT_TRUE(rig.NoteOnSamples().empty()) << rate;

    // A usable rate brings everything back.
    rig.Plug().SetSampleRate(44100.0);
    rig.Plug().ResetUnderLock();
    // At 44100 Hz a "1/16" step is 5512.5 samples, so 6000 samples hold onsets at 0 and 5512: two
    // notes.
    rig.Run(6000);
    EXPECT_EQ(rig.NoteOnSamples().size(), 2u) << rate;
  }
}

TEST(AudioBlock, TheRenderBufferFollowsTheTickLength)
{
  // With the synthesizer on, each sub-block is rendered into the tick-sized buffer: the
  // sanitizer build catches a buffer left at an earlier, smaller tick.
  SequencerRig rig(1000.0, 4096);
  rig.Set(kSynthOnOff, 1.0);
  // The rate goes up and then back down, so the tick-sized buffer must be resized both ways, not
  // only when it grows.
  for (const double rate : {1000.0, 44100.0, 192000.0, 8000.0, 96000.0})
  {
    rig.Plug().SetSampleRate(rate);
    rig.Plug().ResetUnderLock();
    rig.Plug().Start();
    rig.ClearEvents();
    rig.Run(30000, 4096);
    const std::vector<long long> ons = rig.NoteOnSamples();
    ASSERT_GE(ons.size(), 2u) << rate;
    // 120 BPM, "1/16": a step is rate / 8 samples.
    EXPECT_NEAR(static_cast<double>(ons[1] - ons[0]), rate / 8.0, 1.0) << rate;
  }
}

TEST(AudioBlock, WithTheSynthesizerOffTheOutputsStaySilentWhileMidiGoesOut)
{
  SequencerRig rig;
  rig.Set(kSynthOnOff, 0.0);
  rig.Plug().Start();
  rig.Run(20000);
  EXPECT_EQ(rig.PeakOutput(), 0.0);
  // With steps at 0, 5512, 11025 and 16537, the 20000 samples hold four note-ons.
  EXPECT_EQ(rig.NoteOnSamples().size(), 4u);
}

TEST(AudioBlock, AnEmptyBlockStillFollowsTheHost)
{
  SequencerRig rig;
  rig.Set(kSync, 1.0);
  ITimeInfo* time = rig.Plug().GetTimeInfo();
  time->mPPQPos = 0.0;
  time->mSamplePos = 0.0;
  time->mTransportIsRunning = true;
  double left = 1.0, right = 1.0;
  double* outputs[] = {&left, &right};
  // Even a zero-frame block reads the host time record, so the transport start is taken up here.
  rig.Plug().LockMutexAndProcessDoubleReplacing(nullptr, outputs, 0);
  EXPECT_TRUE(rig.Plug().IsPlaying());
  EXPECT_EQ(left, 1.0); // nothing written
  EXPECT_TRUE(rig.NoteOnSamples().empty());
}
