#pragma once
// The four-pole lowpass: four bilinear one-pole stages in series whose zero-delay feedback
// path runs through a soft clipper. The output of the fourth stage is predicted for the
// current sample, so the feedback needs no unit delay and the resonance stays in tune.
// Belongs to one synthesizer and runs on its audio thread.

#include <cmath>
#include <cstdint>
#include <limits>

struct ZdfLowpass
{
  // Marks the coefficients stale: no pitch index has this value.
  static constexpr int kStaleIndex = std::numeric_limits<int32_t>::min();
  static constexpr double kInitialOffset = 1e-13;

  int32_t mIndex = kStaleIndex; // filter pitch index the coefficients were made for
  double mG1 = 0.0;             // stage input gain w / (w + 2)
  double mA = 0.0;              // stage feedback (w - 2) / (w + 2)
  double mG4 = 0.0;             // mG1 to the fourth: the four stages' instantaneous gain
  double mK = 0.0;              // feedback amount
  double mNorm = 0.0;           // 1 / (1 + mG4 x mK)
  double mComp = 0.0;           // output gain making up for the level resonance takes
  double mState[4] = {};
  double mOffset = kInitialOffset; // sign flips every sample; keeps values off subnormals

  // After a reset. The stages start at rest: anything else would sound as a thump at the
  // first note, as long as the filter's own time constant (tens of ms at a low cutoff).
  void Reset()
  {
    mIndex = kStaleIndex;
    mG1 = mA = mG4 = 0.0;
    for (double& state : mState)
      state = 0.0;
  }

  // w: 2 pi f / sample rate of the cutoff; scale: the feedback for full resonance there.
  void SetCoefficients(double w, double scale, double resonance)
  {
    mK = resonance * scale;
    const double fromMiddle = 2.0 * std::fabs(resonance - 0.5);
    mComp = 2.0 - fromMiddle * fromMiddle;
    mA = (w - 2.0) / (w + 2.0);
    mG1 = w / (w + 2.0);
    mG4 = mG1 * mG1 * mG1 * mG1;
    mNorm = 1.0 / (1.0 + mG4 * mK);
  }

  // x / 5 passed through a cubic-over-quadratic curve that meets +-1 with zero slope at
  // |x| = 15, scaled back by 5: nearly linear for small x, limited to +-5.
  static double SoftClip(double x)
  {
    const double u = 0.2 * x;
    if (u < -3.0)
      return -5.0;
    if (u > 3.0)
      return 5.0;
    return 5.0 * u * (27.0 + u * u) / (27.0 + 9.0 * u * u);
  }

  // One sample in; returns the fourth stage's output predicted for it.
  double Process(double input)
  {
    mOffset = -mOffset;
    input = Flush(input);
    for (double& state : mState)
      state = Flush(state);

    const double feedbackFree = ((mState[0] * mG1 + mState[1]) * mG1 + mState[2]) * mG1 + mState[3];
    const double predicted = (mG4 * input + feedbackFree) * mNorm;
    double u = input - mK * SoftClip(predicted);
    for (double& state : mState)
    {
      const double v = mG1 * u;
      const double t = v + state;
      state = v - mA * t;
      u = t;
    }
    return predicted;
  }

private:
  // Normal numbers move by the tiny offset; zero, subnormals, infinities and NaN become 0,
  // so the filter also recovers from a blow-up.
  double Flush(double value) const { return std::isnormal(value) ? value + mOffset : 0.0; }
};
