#include "Wavetables.h"

#include <cmath>
#include <numbers>

#include "engine/synth/SineSeries.h"

namespace {

constexpr int kHarmonicCounts[Wavetables::kNumTables] = {
  2048, 1448, 1024, 724, 512, 362, 256, 181, 128, 91, 64, 45, 32, 23, 16, 11, 8, 6, 4, 3, 2, 1,
};

// The taper falls from 1 at the fundamental to 0.54 at the highest harmonic, softening the
// top of the harmonic series; each harmonic keeps the sawtooth's 1/j.
void FillSawAmplitudes(int count, double* amplitudes)
{
  amplitudes[1] = 0.5;
  for (int j = 2; j <= count; ++j)
  {
    const double taper = 0.54 + 0.46 * std::cos(std::numbers::pi / 2.0 * (j - 1) / (count - 1));
    amplitudes[j] = 0.5 * taper / j;
  }
}

} // namespace

const Wavetables& Wavetables::Get()
{
  // Initialised exactly once even when two instances reset at the same time.
  static const Wavetables tables;
  return tables;
}

int Wavetables::HarmonicCount(int table)
{
  return kHarmonicCounts[table];
}

int Wavetables::ChooseTable(int32_t phaseIncrement)
{
  // Harmonic h lies below half the sample rate when h x increment < 2^27.
  constexpr int64_t kHalfPeriod = int64_t{1} << (kPhaseBits - 1);
  const int64_t increment = phaseIncrement < 0 ? -int64_t{phaseIncrement} : phaseIncrement;
  int table = 0;
  while (table < kNumTables - 1 && kHarmonicCounts[table] * increment >= kHalfPeriod)
    ++table;
  return table;
}

Wavetables::Wavetables()
{
  SineSeries series(kSize);
  double amplitudes[kHarmonicCounts[0] + 1] = {};
  for (int t = 0; t < kNumTables; ++t)
  {
    Table& saw = mSaw[static_cast<size_t>(t)];
    FillSawAmplitudes(kHarmonicCounts[t], amplitudes);
    series.Sum(amplitudes, kHarmonicCounts[t], saw.data());

    // A square is a sawtooth minus itself half a period later.
    Table& square = mSquare[static_cast<size_t>(t)];
    for (int k = 0; k < kSize; ++k)
      square[static_cast<size_t>(k)] = 0.5 * (saw[static_cast<size_t>(k)] - saw[static_cast<size_t>((k + kSize / 2) % kSize)]);
  }
}
