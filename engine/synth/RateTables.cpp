/*
 * Builds one table entry per pitch index for a sample rate, and caches the result so that
 * instances at equal rates share one immutable set. ForRate works under a mutex. It first drops
 * expired weak references, then returns a live set whose rate matches exactly. Only when none
 * matches does it construct and register a new set.
 */
#include "RateTables.h"

#include <algorithm>
#include <mutex>

#include "kit/base/NumberText.h"

namespace {

constexpr double kPhasePerPeriod = 268435456.0; // 2^28
constexpr double kTwoPi = 6.283185307179586;
constexpr double kLowResonanceScale = 4.1;      // up to kLowEdgeHz
constexpr double kHighResonanceScale = 4.005;   // from kHighEdgeHz
constexpr double kLowEdgeHz = 500.0;
constexpr double kHighEdgeHz = 2000.0;
constexpr double kResonanceSlope = 0.09499999999999975; // 4.1 - 4.005, as the line's rise

double ResonanceScaleAt(double hertz)
{
  if (hertz < kLowEdgeHz)
    return kLowResonanceScale;
  if (hertz > kHighEdgeHz)
    return kHighResonanceScale;
  // Linear between the edges. At 1250 Hz this gives 4.1 - 0.095 x 750 / 1500 = 4.0525.
  return kLowResonanceScale - kResonanceSlope * (hertz - kLowEdgeHz) / (kHighEdgeHz - kLowEdgeHz);
}

} // namespace

RateTables::RateTables(double sampleRate)
  : mSampleRate(sampleRate),
    mPhaseIncrement(kMaxPitchIndex + 1),
    mFilterFrequency(kMaxPitchIndex + 1),
    mResonanceScale(kMaxPitchIndex + 1),
    mFilterStage(kMaxPitchIndex + 1)
{
  for (int i = 0; i <= kMaxPitchIndex; ++i)
  {
    const double hertz = NoteToFrequency(i);
    const size_t entry = static_cast<size_t>(i);
    // Below about 2.5 kHz the top notes' increments would pass the int32 range: clamp.
    mPhaseIncrement[entry] = NumberText::TruncToInt(hertz * kPhasePerPeriod / sampleRate);
    mFilterFrequency[entry] = kTwoPi * hertz / sampleRate;
    mResonanceScale[entry] = ResonanceScaleAt(hertz);
    // The stage is built from the stored w, so FilterStage and FilterFrequency always describe the
    // same cutoff.
    mFilterStage[entry] = ZdfLowpass::Stage::ForFrequency(mFilterFrequency[entry]);
  }
}

std::shared_ptr<const RateTables> RateTables::ForRate(double sampleRate)
{
  // Tables live as long as some instance uses them; the list holds only weak references.
  static std::mutex mutex;
  static std::vector<std::weak_ptr<const RateTables>> made;

  std::lock_guard<std::mutex> lock(mutex);
  std::erase_if(made, [](const std::weak_ptr<const RateTables>& entry) { return entry.expired(); });
  for (const std::weak_ptr<const RateTables>& entry : made)
  {
    std::shared_ptr<const RateTables> tables = entry.lock();
    // The rate comparison is exact: 44100 and 44100.0 match, but rates that differ by any rounding
    // get separate sets.
    if (tables && tables->SampleRate() == sampleRate)
      return tables;
  }
  // The set is built while the lock is held, so two resets at the same new rate cannot make two
  // sets.
  auto tables = std::make_shared<const RateTables>(sampleRate);
  made.push_back(tables);
  return tables;
}
