#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/NoteFrequency.h"
#include "SynthRig.h"
#include "support/TuningMasterStandIn.h"

namespace {

// The frequency the oscillator really plays for a pitch index: its phase increment is
// truncated to whole units of 2^-28 period.
double PlayedFrequency(int pitchIndex, double rate)
{
  return std::trunc(NoteToFrequency(pitchIndex) * 268435456.0 / rate) * rate / 268435456.0;
}

} // namespace

TEST(SynthPitch, OctaveMasterTuneAndWaveform)
{
  const struct
  {
    double rate;
    int octave;
    int tune;
    int waveform;
    double hertz;
  } cases[] = {
    {44100, 1, 0, 0, 440.0},     {44100, 0, 0, 0, 220.0},     {44100, 2, 0, 0, 880.0},
    {44100, 1, 128, 0, 466.164}, {44100, 1, 64, 0, 453.082},  {44100, 1, 0, 1, 440.0},
    {48000, 1, 0, 0, 440.0},     {48000, 1, -127, 1, 415.305 + (440.0 - 415.305) / 128.0},
  };
  for (const auto& c : cases)
  {
    SynthRig rig(c.rate);
    rig.Set(kSynthOctave, c.octave);
    rig.Set(kSynthMasterTune, c.tune);
    rig.Set(kSynthWaveform, c.waveform);
    rig.NoteOn(69);
    const std::vector<double> out = rig.Run(static_cast<int>(c.rate));
    EXPECT_NEAR(MeasureFrequency(out, c.rate, 2000), c.hertz, 0.005)
      << c.rate << " Hz, octave " << c.octave << ", tune " << c.tune << ", waveform " << c.waveform;
  }
}

TEST(SynthPitch, TheDefaultToneHasAPeriodOf100Point22Samples)
{
  SynthRig rig;
  rig.NoteOn(69);
  const std::vector<double> out = rig.Run(44100);
  EXPECT_NEAR(44100.0 / MeasureFrequency(out, 44100.0, 2000), 100.2273, 0.0005);
}

// The stand-alone program resets when it reopens its audio stream and does not send the
// parameters again: octave and master tune must survive the reset.
TEST(SynthPitch, ResetToAnotherRateKeepsOctaveAndTune)
{
  SynthRig rig(44100.0);
  rig.Set(kSynthOctave, 2);
  rig.Set(kSynthMasterTune, 128);
  rig.Synth().SetSampleRate(48000.0);
  rig.NoteOn(69);
  std::vector<double> out(48000);
  for (size_t t = 0; t < out.size(); t += 48)
  {
    rig.Synth().ControlTick();
    rig.Synth().Render(out.data() + t, 48);
  }
  EXPECT_NEAR(MeasureFrequency(out, 48000.0, 2000), PlayedFrequency(8832 + 1536 + 128, 48000.0), 0.005);
}

TEST(SynthPitch, InstancesResettingAtOnceEachPlayAtTheirOwnRate)
{
  SynthRig a(44100.0);
  SynthRig b(48000.0);
  InternalSynth first;
  InternalSynth second;
  first.SetPlug(&a.Plug());
  second.SetPlug(&b.Plug());
  std::thread one([&first] { first.SetSampleRate(44100.0); });
  std::thread two([&second] { second.SetSampleRate(48000.0); });
  one.join();
  two.join();

  for (auto [synth, rate] : {std::pair{&first, 44100.0}, std::pair{&second, 48000.0}})
  {
    const int tick = static_cast<int>(rate) / 1000;
    synth->SetParam(kSynthVolume, 1.0);
    synth->SetParam(kSynthCutoff, 1.0);
    synth->SetParam(kSynthAmpMode, 1.0);
    synth->SetParam(kSynthOctave, 1.0);
    synth->NoteOn(69, 1.0);
    std::vector<double> out(static_cast<size_t>(rate));
    for (size_t t = 0; t + static_cast<size_t>(tick) <= out.size(); t += static_cast<size_t>(tick))
    {
      synth->ControlTick();
      synth->Render(out.data() + t, tick);
    }
    EXPECT_NEAR(MeasureFrequency(out, rate, 2000), 440.0, 0.005) << rate;
  }
}

// Glide from note 60 to note 72 with a portamento of 0.1 s, measured 10 to 30 ms after the
// second note on and once the glide is over.
TEST(SynthPitch, GlideFollowsPortamentoAndLegato)
{
  const struct
  {
    const char* name;
    double portamento;
    double legato;
    bool overlap; // the second note comes before the first one's note off
    bool glides;
  } cases[] = {
    {"On, released", 0.1, 0.0, false, true}, {"On, held", 0.1, 0.0, true, true},
    {"Legato, released", 0.1, 1.0, false, false}, {"Legato, held", 0.1, 1.0, true, true},
    {"no portamento", 0.0, 0.0, true, false},
  };
  const double target = PlayedFrequency(72 * 128, 44100.0);
  for (const auto& c : cases)
  {
    SynthRig rig;
    rig.Set(kSynthPortamento, c.portamento);
    rig.Set(kSynthPortaLegato, c.legato);
    rig.NoteOn(60);
    rig.Run(44100 / 4);
    if (!c.overlap)
    {
      rig.NoteOff();
      rig.Run(44); // the release has not ended; the voice still sounds
    }
    rig.NoteOn(72);
    const std::vector<double> out = rig.Run(44100 / 2);
    const double early = MeasureFrequency(out, 44100.0, 441, 1323);
    const double late = MeasureFrequency(out, 44100.0, 6000, 22050);
    if (c.glides)
    {
      EXPECT_GT(early, 270.0) << c.name;
      EXPECT_LT(early, 0.8 * target) << c.name;
    }
    else
    {
      EXPECT_NEAR(early, target, 1.0) << c.name;
    }
    // The glide lands exactly on the note.
    EXPECT_NEAR(late, target, 0.01) << c.name;
  }
}

class SynthWithTuningMaster : public TuningMasterStandIn
{
protected:
  void SetUp() override
  {
    TuningMasterStandIn::SetUp();
    if (!HasFatalFailure())
      SetMaster(true);
  }
};

TEST_F(SynthWithTuningMaster, RetunedNotePlaysAtTheMastersFrequency)
{
  SynthRig rig;
  SetFrequency(69, 445.0);
  rig.NoteOn(69);
  const std::vector<double> out = rig.Run(44100);
  // One pitch index is 1/128 semitone: about 0.2 Hz here.
  EXPECT_NEAR(MeasureFrequency(out, 44100.0, 2000), 445.0, 0.2);
}
