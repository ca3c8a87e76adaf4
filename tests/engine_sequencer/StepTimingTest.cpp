// Step boundaries and gate lengths in samples, at every block size.

#include <gtest/gtest.h>

#include "support/SequencerRig.h"

namespace {

using Samples = std::vector<long long>;

struct TimingCase
{
  double mSwing;
  Samples mNoteOns;
  Samples mNoteOffs; // gate 0.5
};

// 44100 Hz, 120 BPM, "1/16": 22050 samples per beat, steps of 5512.5 samples.
const TimingCase kTimingCases[] = {
  {50.0, {0, 5512, 11024, 16537, 22049, 27562}, {2756, 8268, 13780, 19293, 24805, 30318}},
  {75.0, {0, 8268, 11024, 19293, 22049, 30318}, {4134, 9646, 15158, 20671, 26183, 31696}},
};

} // namespace

class StepTiming : public testing::TestWithParam<int>
{
};

TEST_P(StepTiming, NotesLandOnTheirSampleWhateverTheBlockSize)
{
  const int blockSize = GetParam();
  for (const TimingCase& timing : kTimingCases)
  {
    SequencerRig rig(44100.0, blockSize);
    rig.Set(kSwing, timing.mSwing);
    rig.Plug().Start();
    rig.ClearEvents();
    rig.Run(33000);
    EXPECT_EQ(rig.NoteOnSamples(), timing.mNoteOns) << "swing " << timing.mSwing;
    EXPECT_EQ(rig.NoteOffSamples(), timing.mNoteOffs) << "swing " << timing.mSwing;
  }
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, StepTiming, testing::Values(1, 64, 100, 512, 4096));

TEST(StepTimingChanges, ATempoChangeLetsTheRunningStepEndAsPlanned)
{
  SequencerRig rig;
  rig.Plug().Start();
  rig.Run(2000);
  rig.Set(kTempo, 60.0);
  rig.Run(40000);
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
  EXPECT_EQ(rig.NoteOffSamples(), (Samples{480000}));
}
