#pragma once
// The process-wide band-limited wavetables: 22 sawtooth and 22 square tables of one period
// each, table t holding about 2048 / sqrt(2)^t harmonics (one table per half octave).
// Built once, on the first Get() of the process, whichever thread comes first; read-only
// afterwards, so any thread (the audio thread included) may read them.

#include <array>
#include <cstddef>
#include <cstdint>

class Wavetables
{
public:
  static constexpr int kSize = 4096;      // points per period
  static constexpr int kNumTables = 22;
  static constexpr int kPhaseBits = 28;   // oscillator phase: one period is 2^28
  static constexpr int kIndexShift = 16;  // the upper 12 of the 28 phase bits index a table
  static constexpr uint32_t kPhaseMask = (1u << kPhaseBits) - 1;

  static const Wavetables& Get();

  const double* Saw(int table) const { return mSaw[static_cast<size_t>(table)].data(); }
  const double* Square(int table) const { return mSquare[static_cast<size_t>(table)].data(); }

  // Harmonics in table t: 2048 / sqrt(2)^t, rounded.
  static int HarmonicCount(int table);

  // The table with the most harmonics whose highest one stays below half the sample rate
  // for this phase increment (2^28 per period per sample); the last table when none does.
  static int ChooseTable(int32_t phaseIncrement);

  // Builds the tables; public so the benchmark can time a build of its own.
  Wavetables();

private:
  using Table = std::array<double, kSize>;
  std::array<Table, kNumTables> mSaw;
  std::array<Table, kNumTables> mSquare;
};
