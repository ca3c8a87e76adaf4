/*
 * Checks how parameter changes made in the editor reach the sequencer, by driving a SequencerRig
 * and reading the sample positions of its note-on output. SetFromEditor turns a plain value into
 * the normalised form that SetParameterFromGUI takes, as a control moved in the editor would. Gaps
 * turns consecutive note-on positions into step lengths, so timing rules can be checked as plain
 * sample counts. The tests cover tempo, division and swing, host sync, playing mode, the MIDI
 * channel, and the re-announcement of every parameter on activation.
 */
#include <gtest/gtest.h>

#include "support/SequencerRig.h"

namespace {

// Differences between neighbouring positions; fewer than two positions give an empty result, so
// callers assert a size before indexing.
std::vector<long long> Gaps(const std::vector<long long>& samples)
{
  std::vector<long long> gaps;
  for (size_t i = 1; i < samples.size(); ++i)
    gaps.push_back(samples[i] - samples[i - 1]);
  return gaps;
}

// The plain value goes through the parameter's own normalisation, so its range and shape decide
// what the engine receives.
void SetFromEditor(SequencerRig& rig, int paramIdx, double plainValue)
{
  IParam* param = rig.Plug().GetParam(paramIdx);
  rig.Plug().SetParameterFromGUI(paramIdx, param->GetNormalized(plainValue));
}

} // namespace

TEST(ParameterChange, TempoReachesTheClockAtTheNextStep)
{
  SequencerRig rig; // 44100 Hz, 120 BPM, 1/16: steps of 5512.5 samples
  rig.Plug().Start();
  rig.Run(8000);
  // Sample 8000 falls inside the second step (5512.5 to 11025), so that step keeps its old length
  // and only the steps after it are longer.
  SetFromEditor(rig, kTempo, 60);
  rig.Run(40000);
  const std::vector<long long> gaps = Gaps(rig.NoteOnSamples());
  ASSERT_GE(gaps.size(), 4u);
  EXPECT_EQ(gaps[0], 5512);
  EXPECT_EQ(gaps[1], 5512); // the step running at the change ends as planned
  // At 60 BPM a quarter note is 44100 samples, so a sixteenth is 44100 / 4 = 11025.
  EXPECT_EQ(gaps[2], 11025);
  EXPECT_EQ(gaps[3], 11025);
  EXPECT_DOUBLE_EQ(rig.Plug().GetTempo(), 60.0);
}

TEST(ParameterChange, DivisionAndSwingSetTheStepLengths)
{
  SequencerRig rig;
  // At 120 BPM an eighth is 11025 samples; swing 75 makes pairs of 1.5 × 11025 = 16537.5 and 0.5 ×
  // 11025 = 5512.5, which the gaps show rounded as 16537, 5512, 16538, 5512.
  SetFromEditor(rig, kDivision, 12); // 1/8
  SetFromEditor(rig, kSwing, 75);    // pairs of 1.5 and 0.5 steps
  rig.Plug().Start();
  rig.Run(50000);
  const std::vector<long long> gaps = Gaps(rig.NoteOnSamples());
  ASSERT_GE(gaps.size(), 4u);
  EXPECT_EQ(gaps[0], 16537);
  EXPECT_EQ(gaps[1], 5512);
  EXPECT_EQ(gaps[2], 16538);
  EXPECT_EQ(gaps[3], 5512);
}

TEST(ParameterChange, WithSyncOnTheTempoKnobIsNotHeardUntilSyncIsOff)
{
  SequencerRig rig;
  // The host's tempo is set before sync is switched on, so the clock has something other than the
  // knob to follow.
  rig.Plug().GetTimeInfo()->mTempo = 90.0;
  SetFromEditor(rig, kSync, 1);
  EXPECT_DOUBLE_EQ(rig.Plug().GetTempo(), 90.0);
  SetFromEditor(rig, kTempo, 200);
  EXPECT_DOUBLE_EQ(rig.Plug().GetTempo(), 90.0);
  SetFromEditor(rig, kSync, 0);
  EXPECT_DOUBLE_EQ(rig.Plug().GetTempo(), 200.0);
}

TEST(ParameterChange, ModeTakesEffectAtTheNextStepSearch)
{
  SequencerRig rig;
  rig.TagSteps();
  rig.Set(kBankEnable, 1);
  rig.Plug().Start();
  rig.RunSteps(3);
  SetFromEditor(rig, kMode, kModeReverse);
  rig.RunSteps(3);
  // Forward through 0, 1, 2; after the change, reverse from step 2 gives 1, 0 and then wraps to
  // 15.
  const std::vector<int> expected = {0, 1, 2, 1, 0, 15};
  EXPECT_EQ(rig.PlayedSteps(), expected);
}

TEST(ParameterChange, MidiChannelSetsTheStatusNibble)
{
  // Channels 1 and 16 are the two ends of the range; the status low nibble carries channel - 1,
  // that is 0 and 15.
  for (const int channel : {1, 16})
  {
    SequencerRig rig;
    SetFromEditor(rig, kMidiChannel, channel);
    rig.Plug().Start();
    rig.Run(6000);
    rig.Plug().Stop();
    for (const MidiEvent& e : rig.Events())
      ASSERT_EQ(e.mMsg.mStatus & 0x0F, channel - 1) << channel;
    bool sawOn = false, sawOff = false, sawAllOff = false;
    for (const MidiEvent& e : rig.Events())
    {
      sawOn |= e.mMsg.mStatus == 0x90 + channel - 1;
      sawOff |= e.mMsg.mStatus == 0x80 + channel - 1;
      sawAllOff |= e.mMsg.mStatus == 0xB0 + channel - 1 && e.mMsg.mData1 == 123;
    }
    EXPECT_TRUE(sawOn && sawOff && sawAllOff) << channel;
  }
}

TEST(ParameterChange, ActivationAnnouncesEveryParameterAgain)
{
  SequencerRig rig;
  SetFromEditor(rig, kTempo, 90);
  rig.Plug().ResetUnderLock(); // a reset runs the clock at 120 until the next announcement
  EXPECT_DOUBLE_EQ(rig.Plug().GetTempo(), 120.0);
  // Activation announces the stored tempo of 90 again, which replaces the 120 that the reset left
  // on the clock.
  rig.Plug().OnActivate(true);
  EXPECT_DOUBLE_EQ(rig.Plug().GetTempo(), 90.0);
}
