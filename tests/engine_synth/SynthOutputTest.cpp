// The synthesizer heard through the plug-in's stereo output, played by the sequencer.

#include <gtest/gtest.h>

#include <cmath>

#include "support/SequencerRig.h"

namespace {

// Plays step 0 (note pivot 60 + pitch) as a long tie and keeps the audio.
void PlayNote(SequencerRig& rig, int note)
{
  rig.KeepAudio();
  rig.Set(kSynthOnOff, 1);
  rig.Set(kDivision, 0); // 4/1: one step lasts 8 seconds
  rig.SetStep(kStepPitch, 0, note - 60);
  rig.SetStep(kStepGate, 0, 1.0);
  rig.Plug().Start();
}

// Frequency from the rising zero crossings of a stretch of settled signal.
double MeasuredFrequency(const std::vector<double>& samples, size_t from, size_t to, double sampleRate)
{
  double first = -1.0, last = -1.0;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
  {
    if (samples[i - 1] < 0.0 && samples[i] >= 0.0)
    {
      const double exact = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
      if (first < 0.0)
        first = exact;
      else
        ++crossings;
      last = exact;
    }
  }
  return crossings > 0 ? crossings * sampleRate / (last - first) : 0.0;
}

} // namespace

TEST(SynthOutput, PitchFollowsNoteOctaveAndMasterTune)
{
  const struct
  {
    int octave;
    int masterTune;
    double hertz;
  } cases[] = {{1, 0, 440.0}, {0, 0, 220.0}, {2, 0, 880.0}, {1, 128, 466.164}, {1, 64, 453.082}};
  for (const auto& c : cases)
  {
    SequencerRig rig;
    rig.Set(kSynthOctave, c.octave);
    rig.Set(kSynthMasterTune, c.masterTune);
    PlayNote(rig, 69);
    rig.Run(44100);
    EXPECT_NEAR(MeasuredFrequency(rig.Left(), 4410, 44100, 44100.0), c.hertz, c.hertz * 2e-4)
      << c.octave << " " << c.masterTune;
  }
}

TEST(SynthOutput, BothOutputsAreEqualAtTheCentrePan)
{
  SequencerRig rig;
  // The default Control A target is the pan controller, whose step value 64 is a hair off
  // centre; without a pan target the voice stays at the centre gains.
  rig.Set(kControlA, kNoControlTarget);
  PlayNote(rig, 69);
  rig.Run(8820);
  double peak = 0.0;
  for (size_t i = 0; i < rig.Left().size(); ++i)
  {
    ASSERT_EQ(rig.Left()[i], rig.Right()[i]) << i;
    peak = std::max(peak, std::fabs(rig.Left()[i]));
  }
  EXPECT_GT(peak, 0.1);
}

TEST(SynthOutput, SwitchedOffTheOutputsAreSilentWhileMidiGoesOn)
{
  SequencerRig rig;
  PlayNote(rig, 69);
  rig.Set(kSynthOnOff, 0);
  rig.Run(8820);
  for (size_t i = 0; i < rig.Left().size(); ++i)
  {
    ASSERT_EQ(rig.Left()[i], 0.0);
    ASSERT_EQ(rig.Right()[i], 0.0);
  }
  EXPECT_FALSE(rig.NoteOnSamples().empty());
}

TEST(SynthOutput, ControlAOnControllerTenPansTheVoice)
{
  SequencerRig rig;
  rig.Set(kControlA, kFirstControllerTarget + 10);
  rig.SetStep(kStepControlA, 0, 0); // all the way to output 1
  PlayNote(rig, 69);
  rig.Run(8820);
  double left = 0.0;
  for (size_t i = 0; i < rig.Left().size(); ++i)
  {
    ASSERT_EQ(rig.Right()[i], 0.0) << i;
    left = std::max(left, std::fabs(rig.Left()[i]));
  }
  EXPECT_GT(left, 0.1);
}

TEST(SynthOutput, StopLeavesNoDroneAfterManyStepsOfOnePitch)
{
  SequencerRig rig;
  rig.KeepAudio();
  rig.Set(kSynthOnOff, 1);
  rig.Set(kDivision, 19); // 1/64
  for (int step = 0; step < kNumSteps; ++step)
    rig.SetStep(kStepGate, step, 1.0); // ties: note-ons of one pitch pile up
  rig.Plug().Start();
  rig.Run(44100 * 4);
  rig.Plug().Stop();
  const size_t stopped = rig.Left().size();
  rig.Run(4410);
  for (size_t i = stopped + 2000; i < rig.Left().size(); ++i)
    ASSERT_EQ(rig.Left()[i], 0.0) << i;
}
