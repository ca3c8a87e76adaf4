#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/NoteFrequency.h"
#include "engine/synth/RateTables.h"
#include "engine/synth/Wavetables.h"
#include "SynthRig.h"

namespace {

constexpr int kN = Wavetables::kSize;

double Taper(int j, int count)
{
  if (j == 1)
    return 0.5;
  return 0.5 * (0.54 + 0.46 * std::cos(std::numbers::pi / 2.0 * (j - 1) / (count - 1))) / j;
}

// The series summed term by term, the angle reduced to one period first.
double DirectSum(int k, int count, bool oddOnly)
{
  double sum = 0.0;
  for (int j = 1; j <= count; ++j)
  {
    if (oddOnly && j % 2 == 0)
      continue;
    sum += Taper(j, count) * std::sin(2.0 * std::numbers::pi * ((static_cast<long>(j) * k) % kN) / kN);
  }
  return sum;
}

} // namespace

TEST(Wavetables, MatchTheHarmonicSeriesSummedDirectly)
{
  const Wavetables& tables = Wavetables::Get();
  for (int t = 0; t < Wavetables::kNumTables; ++t)
  {
    const int count = Wavetables::HarmonicCount(t);
    EXPECT_EQ(count, std::lround(2048.0 / std::pow(std::sqrt(2.0), t))) << t;
    for (int k = 0; k < kN; k += (k < 8 || k > kN - 8) ? 1 : 29)
    {
      ASSERT_NEAR(tables.Saw(t)[k], DirectSum(k, count, false), 1e-9) << "saw " << t << " at " << k;
      // The square keeps the odd harmonics at the sawtooth's amplitudes.
      ASSERT_NEAR(tables.Square(t)[k], DirectSum(k, count, true), 1e-9) << "square " << t << " at " << k;
    }
  }
}

TEST(Wavetables, RateTablesAt44100)
{
  const RateTables rates(44100.0);
  EXPECT_EQ(rates.PhaseIncrement(8832), 2678267);
  EXPECT_EQ(Wavetables::ChooseTable(rates.PhaseIncrement(8832)), 11); // 45 harmonics
  EXPECT_NEAR(rates.FilterFrequency(8832), 2.0 * std::numbers::pi * 440.0 / 44100.0, 1e-15);
  // Indices beyond the table read its ends.
  EXPECT_EQ(rates.PhaseIncrement(-500), rates.PhaseIncrement(0));
  EXPECT_EQ(rates.PhaseIncrement(30000), rates.PhaseIncrement(17280));

  const struct
  {
    int index;
    double scale;
  } resonance[] = {{0, 4.1}, {8832, 4.1}, {9216, 4.1 - 0.095 * (523.251 - 500.0) / 1500.0}, {17280, 4.005}};
  for (const auto& c : resonance)
    EXPECT_NEAR(rates.ResonanceScale(c.index), c.scale, 1e-12) << c.index;
}

TEST(Wavetables, ChoiceKeepsEveryHarmonicBelowHalfTheSampleRate)
{
  for (double rate : {22050.0, 44100.0, 48000.0, 96000.0, 192000.0})
  {
    const RateTables rates(rate);
    for (int index = 0; index <= kMaxPitchIndex; ++index)
    {
      const double hertz = rates.PhaseIncrement(index) * rate / 268435456.0;
      const int t = Wavetables::ChooseTable(rates.PhaseIncrement(index));
      if (t < Wavetables::kNumTables - 1)
      {
        ASSERT_LT(Wavetables::HarmonicCount(t) * hertz, rate / 2) << rate << " Hz, index " << index;
      }
      // And no richer table would have fitted.
      if (t > 0)
      {
        ASSERT_GE(Wavetables::HarmonicCount(t - 1) * hertz, rate / 2) << rate << " Hz, index " << index;
      }
    }
  }
}

// At 44100 Hz note 69: the partials that a table with too many harmonics would fold back
// below half the sample rate are absent from the output. (The filter's top cutoff already
// damps what folds to just below half the rate, so this catches gross errors; the table
// choice itself is checked exactly above.)
TEST(Wavetables, RenderedToneHasNoFoldedPartials)
{
  for (int waveform : {0, 1})
  {
    SynthRig rig;
    rig.Set(kSynthWaveform, waveform);
    rig.NoteOn(69);
    const std::vector<double> out = rig.Run(44100);
    const double f0 = 2678267 * 44100.0 / 268435456.0;
    const size_t from = 8192;
    const size_t length = 32768;
    const double fundamental = WindowedMagnitude(out, from, length, f0, 44100.0);
    ASSERT_GT(fundamental, 0.0);
    for (int j = 46; j <= 200; ++j)
    {
      double folded = std::fmod(j * f0, 44100.0);
      if (folded > 22050.0)
        folded = 44100.0 - folded;
      const double level = 20.0 * std::log10(WindowedMagnitude(out, from, length, folded, 44100.0) / fundamental);
      EXPECT_LT(level, -60.0) << "waveform " << waveform << ", harmonic " << j << " folded to " << folded << " Hz";
    }
  }
}
