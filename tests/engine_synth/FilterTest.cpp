#include <gtest/gtest.h>

#include <cmath>

#include "engine/NoteFrequency.h"
#include "SynthRig.h"

namespace {

double PlayedFrequency(int note)
{
  return std::trunc(NoteToFrequency(note * 128) * 268435456.0 / 44100.0) * 44100.0 / 268435456.0;
}

// Level of the third harmonic over the fundamental, from one second of a held note.
double ThirdOverFirst(SynthRig& rig, int note)
{
  rig.NoteOn(note);
  const std::vector<double> out = rig.Run(44100);
  const double f0 = PlayedFrequency(note);
  return WindowedMagnitude(out, 8192, 32768, 3 * f0, 44100.0) / WindowedMagnitude(out, 8192, 32768, f0, 44100.0);
}

// "S: Cutoff" set to a pitch index (its plain value is the fraction of 17280).
double CutoffAt(int pitchIndex)
{
  return (pitchIndex + 0.5) / kMaxPitchIndex;
}

} // namespace

// With full tracking the cutoff moves with the note, so a note and its octave keep the same
// balance of overtones; without tracking the higher note loses more of them.
TEST(SynthFilter, KeyTrackingMovesTheCutoffWithTheNote)
{
  double ratio[2][2];
  for (int tracking = 0; tracking < 2; ++tracking)
  {
    for (int octave = 0; octave < 2; ++octave)
    {
      SynthRig rig;
      rig.Set(kSynthCutoff, CutoffAt(60 * 128));
      rig.Set(kSynthFilterTrack, tracking);
      ratio[tracking][octave] = ThirdOverFirst(rig, 48 + 12 * octave);
    }
  }
  EXPECT_NEAR(ratio[1][1] / ratio[1][0], 1.0, 0.01);
  EXPECT_LT(ratio[0][1] / ratio[0][0], 0.5);
}

// Cutoff at the bottom: only the envelope or the velocity opens the filter.
TEST(SynthFilter, EnvelopeAndVelocityOpenTheFilter)
{
  const struct
  {
    const char* name;
    double envAmount;
    double velocityAmount;
    double velocity;
    bool opens;
  } cases[] = {
    {"closed, nothing left over from the reset", 0.0, 0.0, 1.0, false},
    {"envelope", 1.0, 0.0, 1.0, true},
    {"velocity, full", 0.0, 1.0, 1.0, true},
    {"velocity, none", 0.0, 1.0, 0.0, false},
  };
  for (const auto& c : cases)
  {
    SynthRig rig;
    rig.Set(kSynthCutoff, 0.0);
    rig.Set(kSynthFilterEnv, c.envAmount);
    rig.Set(kSynthFilterVelo, c.velocityAmount);
    rig.Set(kSynthEnvDecay, 0.0);
    rig.NoteOn(69, c.velocity);
    const std::vector<double> out = rig.Run(4410);
    const double early = Peak(out, 200, 300);
    const double late = Peak(out, 4000, 4410);
    if (c.opens)
    {
      EXPECT_GT(early, 0.3) << c.name;
    }
    else
    {
      EXPECT_LT(early, 0.05) << c.name;
    }
    // The envelope closes again after its decay; the velocity keeps the filter open.
    if (c.envAmount > 0.0)
    {
      EXPECT_LT(late, 0.05) << c.name;
    }
  }
}

TEST(SynthFilter, FullResonanceStaysBounded)
{
  for (int waveform : {0, 1, 2})
  {
    for (double cutoff : {0.0, 0.3, 0.6, 1.0})
    {
      SynthRig rig;
      rig.Set(kSynthWaveform, waveform);
      rig.Set(kSynthCutoff, cutoff);
      rig.Set(kSynthResonance, 1.0);
      rig.Set(kSynthFilterEnv, 1.0);
      rig.NoteOn(36);
      const std::vector<double> out = rig.Run(44100);
      for (double sample : out)
      {
        ASSERT_TRUE(std::isfinite(sample) && std::fabs(sample) < 20.0)
          << "waveform " << waveform << ", cutoff " << cutoff << ": " << sample;
      }
    }
  }
}
