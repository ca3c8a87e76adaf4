#pragma once
// Drives an InternalSynth as the audio processing does: a control tick at the start of every
// 1-millisecond tick, then the tick's samples. The owner is a real plug-in object, which
// maps notes to pitch indices; the parameters start at the parameter table's defaults.

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/ParamIds.h"
#include "engine/synth/InternalSynth.h"
#include "support/PlugFixture.h"

class SynthRig
{
public:
  explicit SynthRig(double sampleRate = 44100.0) : mPlug(MakeTestPlug()), mSampleRate(sampleRate)
  {
    mSynth.SetPlug(mPlug.get());
    mSynth.SetSampleRate(sampleRate);
    mTickLength = static_cast<int>(sampleRate) / 1000;
    for (int p = kSynthVolume; p <= kSynthAmpVelocity; ++p)
      mSynth.SetParam(p, mPlug->GetParam(p)->GetDefault());
  }

  InternalSynth& Synth() { return mSynth; }
  Gantrix& Plug() { return *mPlug; }
  double SampleRate() const { return mSampleRate; }
  int TickLength() const { return mTickLength; }

  void Set(int paramIdx, double value) { mSynth.SetParam(paramIdx, value); }
  void NoteOn(int note, double velocity = 1.0) { mSynth.NoteOn(note, velocity); }
  void NoteOff() { mSynth.NoteOff(); }

  // Renders whole ticks covering at least `samples` samples and returns them.
  std::vector<double> Run(int samples)
  {
    std::vector<double> out;
    const int ticks = (samples + mTickLength - 1) / mTickLength;
    out.resize(static_cast<size_t>(ticks * mTickLength));
    for (int t = 0; t < ticks; ++t)
    {
      mSynth.ControlTick();
      mSynth.Render(out.data() + static_cast<size_t>(t * mTickLength), mTickLength);
    }
    return out;
  }

private:
  PlugPtr mPlug;
  InternalSynth mSynth;
  double mSampleRate;
  int mTickLength = 0;
};

// Frequency from the downward zero crossings (one per period for saw and square), each
// placed between its two samples.
inline double MeasureFrequency(const std::vector<double>& x, double sampleRate, size_t from = 0, size_t to = 0)
{
  if (to == 0 || to > x.size())
    to = x.size();
  double first = -1.0;
  double last = -1.0;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
  {
    if (x[i - 1] > 0.0 && x[i] <= 0.0)
    {
      const double at = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
      if (crossings == 0)
        first = at;
      last = at;
      ++crossings;
    }
  }
  return crossings < 2 ? 0.0 : (crossings - 1) * sampleRate / (last - first);
}

// Magnitude at one frequency, Blackman-Harris windowed (side lobes below -92 dB).
inline double WindowedMagnitude(const std::vector<double>& x, size_t from, size_t length, double hertz, double sampleRate)
{
  constexpr double kA[4] = {0.35875, 0.48829, 0.14128, 0.01168};
  std::complex<double> sum = 0.0;
  const double step = 2.0 * std::numbers::pi * hertz / sampleRate;
  const double span = 2.0 * std::numbers::pi / static_cast<double>(length - 1);
  for (size_t n = 0; n < length; ++n)
  {
    const double w = kA[0] - kA[1] * std::cos(span * n) + kA[2] * std::cos(2 * span * n) - kA[3] * std::cos(3 * span * n);
    sum += w * x[from + n] * std::polar(1.0, -step * static_cast<double>(n));
  }
  return std::abs(sum);
}

// Largest absolute value in [from, to).
inline double Peak(const std::vector<double>& x, size_t from, size_t to)
{
  double peak = 0.0;
  for (size_t i = from; i < to && i < x.size(); ++i)
    peak = std::max(peak, std::fabs(x[i]));
  return peak;
}

// Index of the last sample that is not exactly 0.0, or -1.
inline long LastNonZero(const std::vector<double>& x)
{
  for (size_t i = x.size(); i-- > 0;)
    if (x[i] != 0.0)
      return static_cast<long>(i);
  return -1;
}
