#pragma once
// Per-sample-rate tables of the synthesizer, one entry per pitch index 0..17280: the
// oscillator's phase increment, the filter's angular frequency and its resonance scale.
// Immutable once made. Instances at the same sample rate share one set; ForRate runs on the
// thread that resets a plug-in (never the audio thread), the audio thread only reads.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/NoteFrequency.h"
#include "engine/synth/ZdfLowpass.h"

class RateTables
{
public:
  // The shared tables for this rate, made when no instance holds them yet.
  static std::shared_ptr<const RateTables> ForRate(double sampleRate);

  explicit RateTables(double sampleRate);

  double SampleRate() const { return mSampleRate; }

  // Indices outside 0..17280 read the nearest entry.
  static int ClampIndex(int pitchIndex)
  {
    return pitchIndex < 0 ? 0 : pitchIndex > kMaxPitchIndex ? kMaxPitchIndex : pitchIndex;
  }
  int32_t PhaseIncrement(int pitchIndex) const { return mPhaseIncrement[static_cast<size_t>(ClampIndex(pitchIndex))]; }
  double FilterFrequency(int pitchIndex) const { return mFilterFrequency[static_cast<size_t>(ClampIndex(pitchIndex))]; }
  double ResonanceScale(int pitchIndex) const { return mResonanceScale[static_cast<size_t>(ClampIndex(pitchIndex))]; }
  // The filter's stage coefficients at that cutoff, made from FilterFrequency.
  const ZdfLowpass::Stage& FilterStage(int pitchIndex) const { return mFilterStage[static_cast<size_t>(ClampIndex(pitchIndex))]; }

private:
  double mSampleRate;
  std::vector<int32_t> mPhaseIncrement; // 2^28 per period, per sample
  std::vector<double> mFilterFrequency; // 2 pi f / sample rate
  std::vector<double> mResonanceScale;  // feedback for full resonance, lower at high pitch
  std::vector<ZdfLowpass::Stage> mFilterStage;
};
