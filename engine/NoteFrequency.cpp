/*
 * Converts pitch indices to frequencies by linear interpolation between whole-semitone entries of
 * two tables built once, on first use. Non-negative indices read the note frequency table, and
 * negative indices read a second, falling table by their magnitude.
 */
#include "NoteFrequency.h"

#include <array>
#include <cmath>

namespace {

constexpr int kTableSize = 136;

double RoundToDecimals(double value, int decimals)
{
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

struct FrequencyTables
{
  std::array<double, kTableSize> mUp{};   // note k; three decimals (124..127: two)
  std::array<double, kTableSize> mDown{}; // 8.176 x 2^(-k/12); ten decimals

  FrequencyTables()
  {
    for (int k = 0; k < kTableSize; ++k)
    {
      const int decimals = k >= 124 && k <= 127 ? 2 : 3;
      mUp[static_cast<size_t>(k)] = RoundToDecimals(440.0 * std::pow(2.0, (k - 69) / 12.0), decimals);
      mDown[static_cast<size_t>(k)] = RoundToDecimals(8.176 * std::pow(2.0, -k / 12.0), 10);
    }
  }
};

const FrequencyTables& Tables()
{
  static const FrequencyTables tables;
  return tables;
}

double Interpolate(const std::array<double, kTableSize>& table, int index)
{
  // Indices at or past the top return the last entry, so k + 1 never leaves the table.
  if (index >= kMaxPitchIndex)
    return table[kTableSize - 1];
  // The shift gives the whole note, and the remainder weighs the step to the next entry. For
  // example, 7690 gives note 60 with remainder 10, which adds 10 x 0.0078125 of the gap.
  const size_t k = static_cast<size_t>(index >> 7);
  const int r = index % kPitchIndexPerNote;
  return table[k] + (table[k + 1] - table[k]) * r * 0.0078125;
}

} // namespace

double NoteToFrequency(int pitchIndex)
{
  const FrequencyTables& tables = Tables();
  if (pitchIndex == 0)
    return tables.mUp[0];
  if (pitchIndex > 0)
    return Interpolate(tables.mUp, pitchIndex);
  // -INT_MIN would overflow; anything that far down is the last entry anyway.
  const int down = pitchIndex <= -kMaxPitchIndex ? kMaxPitchIndex : -pitchIndex;
  return Interpolate(tables.mDown, down);
}
