// Step boundaries and gate lengths in samples, at every block size.

#include <gtest/gtest.h>

#include "support/SequencerRig.h"
#include "support/StepTimingCases.h"

namespace {

using Samples = std::vector<long long>;

} // namespace

// The parameter is the block size, and every case runs unchanged at each size in
// StepTimingCases::kBlockSizes.
class StepTiming : public testing::TestWithParam<int>
{
};

TEST_P(StepTiming, NotesLandOnTheirSampleWhateverTheBlockSize)
{
  const int blockSize = GetParam();
  // Each case pairs a swing amount with its expected note-on and note-off samples, so matching
  // them at every block size shows that block boundaries do not move these events.
  for (const StepTimingCases::Case& timing : StepTimingCases::kCases)
  {
    SequencerRig rig(StepTimingCases::kSampleRate, blockSize);
    rig.Set(kSwing, timing.mSwing);
    rig.Plug().Start();
    rig.ClearEvents();
    rig.Run(StepTimingCases::kRunLength);
    EXPECT_EQ(rig.NoteOnSamples(), timing.mNoteOns) << "swing " << timing.mSwing;
    EXPECT_EQ(rig.NoteOffSamples(), timing.mNoteOffs) << "swing " << timing.mSwing;
  }
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, StepTiming, testing::ValuesIn(StepTimingCases::kBlockSizes));

TEST(StepTimingChanges, ATempoChangeLetsTheRunningStepEndAsPlanned)
{
  SequencerRig rig;
  rig.Plug().Start();
  rig.Run(2000);
  rig.Set(kTempo, 60.0);
  rig.Run(40000);
  // At sample 2000 step 0 is running, and step 1 still starts at 5512 as planned at 120 BPM. From
  // there steps last 11025 samples, as 60 BPM gives: 5512 + 11025 = 16537.
  EXPECT_EQ(rig.NoteOnSamples(), (Samples{0, 5512, 16537, 27562, 38587}));
}

TEST(StepTimingChanges, AResetRunsAt120BeatsPerMinuteWhateverTheTempoParameter)
{
  SequencerRig rig;
  rig.Set(kTempo, 60.0);
  rig.Plug().ResetUnderLock();
  EXPECT_DOUBLE_EQ(rig.Plug().GetTempo(), 120.0);
  rig.Plug().Start();
  rig.ClearEvents();
  rig.Run(12000);
  EXPECT_EQ(rig.NoteOnSamples(), (Samples{0, 5512, 11024}));
}

TEST(StepTimingChanges, TheLongestStepFitsItsSamples)
{
  // "4/1" at 1 BPM: 16 x 60 x rate samples; 1000 Hz keeps the run short (one-sample ticks).
  SequencerRig rig(1000.0, 4096);
  rig.Set(kTempo, 1.0);
  rig.Set(kDivision, 0.0);
  rig.Plug().Start();
  rig.ClearEvents();
  rig.Run(960001);
  EXPECT_EQ(rig.NoteOnSamples(), (Samples{0, 960000 - 1}));
  // The note-off at 480000 is half of the 960000-sample step.
  EXPECT_EQ(rig.NoteOffSamples(), (Samples{480000}));
}
