#include <gtest/gtest.h>

#include <algorithm>

#include "SynthRig.h"

namespace {

// Note 105 (about 3.5 kHz): a period of 12.5 samples, so a peak over one period follows
// the envelope closely.
constexpr int kHighNote = 105;
constexpr size_t kPeriod = 13;

} // namespace

// A low square from phase 0 is flat for most of each half period (about 337 samples at note
// 36), so its samples there show the envelope itself.
TEST(SynthEnvelope, GateModeAttackAndRelease)
{
  SynthRig rig;
  rig.Set(kSynthWaveform, 1.0);
  rig.NoteOn(36);
  const std::vector<double> held = rig.Run(44100);
  // The flat parts dominate, so the median magnitude is their level.
  std::vector<double> magnitudes;
  for (size_t i = 30000; i < held.size(); ++i)
    magnitudes.push_back(std::fabs(held[i]));
  std::nth_element(magnitudes.begin(), magnitudes.begin() + magnitudes.size() / 2, magnitudes.end());
  const double settled = magnitudes[magnitudes.size() / 2];
  long reached = -1;
  for (size_t i = 20; i < 320 && reached < 0; ++i)
  {
    if (std::fabs(held[i]) >= 0.9 * settled)
      reached = static_cast<long>(i);
  }
  EXPECT_NEAR(reached, 220, 5);

  rig.NoteOff();
  const std::vector<double> released = rig.Run(4400);
  EXPECT_NEAR(LastNonZero(released), 230, 6);
  // Then exact silence, and the voice stays off.
  EXPECT_EQ(Peak(released, 300, released.size()), 0.0);
  EXPECT_EQ(Peak(rig.Run(4400), 0, 4400), 0.0);
}

TEST(SynthEnvelope, EnvModeEndsWhileTheNoteIsHeld)
{
  SynthRig rig;
  rig.Set(kSynthAmpMode, 0.0);
  rig.Set(kSynthEnvDecay, 0.0);
  rig.NoteOn(kHighNote);
  const std::vector<double> out = rig.Run(4400);
  EXPECT_NEAR(LastNonZero(out), 440, 6);
  // "Single": a note played while the first is held starts no new envelope, so it stays
  // silent; "Multiple" sounds it.
  for (double trigger : {0.0, 1.0})
  {
    rig.Set(kSynthEnvTrigger, trigger);
    rig.NoteOn(kHighNote - 12);
    const std::vector<double> next = rig.Run(4400);
    if (trigger == 0.0)
    {
      EXPECT_EQ(Peak(next, 0, next.size()), 0.0);
    }
    else
    {
      EXPECT_GT(Peak(next, 0, next.size()), 0.5);
    }
  }
}

// Env mode with a decay of about 0.11 s: the same note again 50 ms into the first, which is
// still held. "Single" goes on decaying, "Multiple" attacks again from the current level.
TEST(SynthEnvelope, SingleAndMultipleTrigger)
{
  for (double trigger : {0.0, 1.0})
  {
    SynthRig rig;
    rig.Set(kSynthAmpMode, 0.0);
    rig.Set(kSynthEnvDecay, 0.3);
    rig.Set(kSynthEnvTrigger, trigger);
    rig.NoteOn(kHighNote);
    const std::vector<double> first = rig.Run(2205);
    const double peak = Peak(first, 0, first.size());
    const double before = Peak(first, first.size() - kPeriod, first.size());
    EXPECT_LT(before, 0.95 * peak);
    rig.NoteOn(kHighNote);
    const std::vector<double> second = rig.Run(441);
    if (trigger == 0.0)
    {
      EXPECT_LE(Peak(second, 0, second.size()), before) << "Single";
    }
    else
    {
      EXPECT_NEAR(Peak(second, 0, second.size()), peak, 0.02 * peak) << "Multiple";
    }
  }
}

TEST(SynthEnvelope, SameNoteCounting)
{
  const struct
  {
    const char* name;
    int notes[3];   // note ons in order (-1: none)
    int noteOffs;   // note offs after them
    bool sounding;
  } cases[] = {
    {"60 twice, one off", {60, 60, -1}, 1, true},
    {"60 twice, two offs", {60, 60, -1}, 2, false},
    {"60 then 62, one off releases 62", {60, 62, -1}, 1, false},
    {"60, 62, 60: the count restarts", {60, 62, 60}, 1, false},
  };
  for (const auto& c : cases)
  {
    SynthRig rig;
    for (int note : c.notes)
      if (note >= 0)
        rig.NoteOn(note);
    rig.Run(441);
    for (int i = 0; i < c.noteOffs; ++i)
      rig.NoteOff();
    const std::vector<double> out = rig.Run(4410);
    if (c.sounding)
    {
      EXPECT_GT(Peak(out, 4000, 4410), 0.5) << c.name;
    }
    else
    {
      EXPECT_EQ(Peak(out, 300, 4410), 0.0) << c.name;
    }
  }
}

// A run of one pitch struck more often than the 128 note offs of all-notes-off: the forced
// release still silences it.
TEST(SynthEnvelope, AllNotesOffReleasesWhateverTheSameNoteCount)
{
  SynthRig rig;
  for (int i = 0; i < 300; ++i)
  {
    rig.NoteOn(60);
    rig.Run(44);
  }
  for (int note = 0; note < 128; ++note)
    rig.NoteOff();
  EXPECT_GT(Peak(rig.Run(4410), 4000, 4410), 0.5) << "a plain note off only counts down";

  rig.Synth().AllNotesOff();
  const std::vector<double> out = rig.Run(4410);
  EXPECT_NEAR(LastNonZero(out), 230, 6);
  EXPECT_EQ(Peak(rig.Run(4410), 0, 4410), 0.0);
  // The next note starts a fresh count.
  rig.NoteOn(60);
  rig.Run(441);
  rig.NoteOff();
  EXPECT_EQ(Peak(rig.Run(4410), 300, 4410), 0.0);
}

TEST(SynthEnvelope, AmpVelocityScalesTheOutput)
{
  const struct
  {
    double ampVelocity;
    double ratio; // output at velocity 64 over output at 127
  } cases[] = {
    {1.0, 64.0 / 127.0},
    {0.0, 1.0},
    {0.5, 1.0 + 0.5 * (64.0 / 127.0 - 1.0)},
    {-0.5, (1.0 - 0.5 * 64.0 / 127.0) / 0.5},
  };
  for (const auto& c : cases)
  {
    std::vector<double> out[2];
    for (int v = 0; v < 2; ++v)
    {
      SynthRig rig;
      rig.Set(kSynthAmpVelocity, c.ampVelocity);
      rig.NoteOn(69, (v == 0 ? 64 : 127) * 0.007874015748031496);
      out[v] = rig.Run(4410);
    }
    for (size_t i = 0; i < out[0].size(); ++i)
    {
      if (std::fabs(out[1][i]) > 1e-6)
      {
        ASSERT_NEAR(out[0][i] / out[1][i], c.ratio, 1e-9) << "amp velocity " << c.ampVelocity << " at " << i;
      }
    }
  }
}
