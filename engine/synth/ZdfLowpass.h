#pragma once
// The four-pole lowpass: four bilinear one-pole stages in series whose zero-delay feedback
// path runs through a soft clipper. The output of the fourth stage is predicted for the
// current sample, so the feedback needs no unit delay and the resonance stays in tune.
// Belongs to one synthesizer and runs on its audio thread.
//
// One sample, as the filter is defined:
//   flush the input and the four states (a normal number moves by the tiny offset, whose
//   sign flips every sample; anything else becomes 0);
//   y = (g^4 x + ((s1 g + s2) g + s3) g + s4) / (1 + g^4 k)           the prediction
//   u = x - k SoftClip(y); per stage: v = g u, t = v + s, s = v - a t, u = t.
//
// Run computes the same with the operations rearranged (results differ by rounding only):
// - Only the soft clip is nonlinear. With c = SoftClip(y), unrolling the stages gives every
//   new state as alpha_i + beta_i c, with p_m = (1 - a) g^m:
//     s_i' = -a s_i + (sum over j < i of p_(i-j) s_j) + p_i x  -  p_i k c.
//   Summed with the next sample's weights, the next prediction's numerator is
//   H . s + HX x + Late c + (the next input and offset), with H, HX and Late from the two
//   samples' coefficients alone (Link). What carries from one sample to the next is the
//   soft clip and one multiply-add, not four stages in a row.
// - The division by 1 + g^4 k is never applied to the numerator P: the soft clip takes
//   u = y / 5 = f P (f = 0.2 / (1 + g^4 k)) as f P, f^2 P^2. So the division of a moving
//   cutoff runs beside the numerator, not before it.
// - The flushing offset is a term of the numerator. Whether a new state is 0 or subnormal is
//   tested beside it; only when one is (after a reset, while the input is still 0) does the
//   next sample take the plain path that sets it to 0. Infinities and NaN cannot arise
//   within a run (stable stages, bounded input and feedback); each run begins on the plain
//   path, which flushes whatever the states hold.
// - The four states travel as two pairs of doubles, one SSE2 register each.
// - Coefficients are worked out only when the cutoff's pitch index moves, from g, a and g^4
//   of that index in the rate tables.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <emmintrin.h>

struct ZdfLowpass
{
  static constexpr double kInitialOffset = 1e-13;

  using Pair = double __attribute__((vector_size(16))); // two doubles in one SSE2 register

  // What a cutoff gives, independent of the resonance (made once per sample rate and pitch
  // index, so that a moving cutoff costs no division here). w: 2 pi f / sample rate.
  struct Stage
  {
    double mG = 0.0;  // stage input gain w / (w + 2)
    double mA = 0.0;  // stage feedback (w - 2) / (w + 2)
    double mG4 = 0.0; // mG to the fourth: the four stages' instantaneous gain

    static Stage ForFrequency(double w)
    {
      Stage stage;
      stage.mA = (w - 2.0) / (w + 2.0);
      stage.mG = w / (w + 2.0);
      stage.mG4 = stage.mG * stage.mG * stage.mG * stage.mG;
      return stage;
    }
  };

  // What the caller hands over for each sample.
  struct Sample
  {
    double mInput;
    const Stage* mStage; // of the sample's cutoff, from the rate tables
    double mScale;       // the feedback for full resonance at that cutoff
    double mGain;        // the output is mGain x y
  };

  double mState[4] = {};
  double mOffset = kInitialOffset; // sign flips every sample; keeps values off subnormals

  // After a reset. The stages start at rest: anything else would sound as a thump at the
  // first note, as long as the filter's own time constant (tens of ms at a low cutoff).
  void Reset()
  {
    for (double& state : mState)
      state = 0.0;
  }

  // Output gain making up for the level resonance takes: 2 at 0.5, 1 at 0 and 1.
  static double Compensation(double resonance)
  {
    const double fromMiddle = 2.0 * std::fabs(resonance - 0.5);
    return 2.0 - fromMiddle * fromMiddle;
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

  // Runs n samples (n >= 1) at this resonance; out[i] = samples[i].mGain x y.
  void Run(double* __restrict out, const Sample* __restrict samples, int n, double resonance);

private:
  // One cutoff at the run's resonance.
  struct Coefficients
  {
    const Stage* mStage;
    double mG, mG2, mG3, mG4, mA;
    double mK;             // feedback amount
    Pair mP12, mP34;       // p_m = (1 - a) g^m: p1 p2, p3 p4
    Pair mP23, mP01;       // p2 p3, 0 p1
    Pair mBeta12, mBeta34; // -k p
    double mWSum;          // the weights of the states in the numerator (g^3, g^2, g, 1) added
    // For the soft clip of u = f P: f = 0.2 / (1 + g^4 k), and 5 f, f^2, 9 f^2, and the
    // numerator that makes u = 3: 15 (1 + g^4 k).
    double mF, mF5, mFF, mFF9, mLimit;

    Coefficients(const Stage& stage, double scale, double resonance)
      : mStage(&stage), mG(stage.mG), mG2(mG * mG), mG3(mG2 * mG), mG4(stage.mG4), mA(stage.mA),
        mK(resonance * scale)
    {
      const double keep = 1.0 - mA;
      mP12 = Pair{mG, mG2} * keep;
      mP34 = Pair{mG3, mG4} * keep;
      mP23 = Pair{mP12[1], mP34[0]};
      mP01 = Pair{0.0, mP12[0]};
      mBeta12 = mP12 * -mK;
      mBeta34 = mP34 * -mK;
      mWSum = (mG3 + mG2) + (mG + 1.0);
      const double denominator = 1.0 + mG4 * mK;
      mF = 0.2 * (1.0 / denominator);
      mF5 = 5.0 * mF;
      mFF = mF * mF;
      mFF9 = 9.0 * mFF;
      mLimit = 15.0 * denominator;
    }
  };

  // From one sample to the next: the next numerator as weights of this sample's flushed
  // states and input, and of the clipped feedback c. With w the next sample's weights:
  //   H_j = -a w_j + sum over i > j of p_(i-j) w_i,  HX = p . w,  Late = -k HX.
  struct Link
  {
    Pair mH12, mH34;
    double mHX;
    double mLate;

    Link(const Coefficients& from, const Coefficients& to)
    {
      const double a = from.mA;
      const double p1 = from.mP12[0], p2 = from.mP12[1], p3 = from.mP34[0], p4 = from.mP34[1];
      const double w1 = to.mG3, w2 = to.mG2, w3 = to.mG; // and w4 = 1
      mH12 = Pair{(p1 * w2 + p2 * w3) + (p3 - a * w1), (p1 * w3 + p2) - a * w2};
      mH34 = Pair{p1 - a * w3, -a};
      mHX = (p1 * w1 + p2 * w2) + (p3 * w3 + p4);
      mLate = -from.mK * mHX;
    }
  };

  static double Sum(Pair pair) { return pair[0] + pair[1]; }

  // The soft clip of u = f P, from P. Its limits (u beyond +-3 gives +-5, where the curve
  // meets them) come from clamping P to +-3 / f: no branch, whose two constants the
  // compiler would pass through an integer register, on the path from sample to sample.
  static double SoftClipOfNumerator(double numerator, const Coefficients& k)
  {
    const double p = std::min(std::max(numerator, -k.mLimit), k.mLimit);
    const double squared = p * p;
    return k.mF5 * p * (27.0 + k.mFF * squared) / (27.0 + k.mFF9 * squared);
  }

  // Zero, subnormals, infinities and NaN are not normal: flushing makes them 0.
  static bool IsNormal(double value)
  {
    const double magnitude = std::fabs(value);
    return (magnitude >= DBL_MIN) & (magnitude <= DBL_MAX);
  }
  static double Flush(double value, double offset) { return IsNormal(value) ? value + offset : 0.0; }

  // Whether no state will be flushed to 0: no zero and no subnormal among them. (A NaN
  // fails the test too.)
  static bool NoneBelowNormal(Pair a, Pair b)
  {
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128d smallest = _mm_set1_pd(DBL_MIN);
    const __m128d normal = _mm_and_pd(_mm_cmpge_pd(_mm_and_pd(a, magnitude), smallest),
                                      _mm_cmpge_pd(_mm_and_pd(b, magnitude), smallest));
    return _mm_movemask_pd(normal) == 3; // both lanes all ones
  }

  // The numerator from the flushed input and states, as the filter is defined.
  static double Numerator(double x, const double (&s)[4], const Coefficients& k)
  {
    const double g = k.mG;
    return k.mG4 * x + (((s[0] * g + s[1]) * g + s[2]) * g + s[3]);
  }
};

inline void ZdfLowpass::Run(double* __restrict out, const Sample* __restrict samples, int n, double resonance)
{
  // The first sample on the plain path. Work on locals, the output marked as aliasing
  // nothing: otherwise every store to it would make the compiler reload the state.
  double offset = -mOffset;
  const Sample* now = samples;
  Coefficients k(*now->mStage, now->mScale, resonance);
  Link steady(k, k); // while the cutoff stays
  Link moving = steady;
  bool steadyMade = true;
  double x = Flush(now->mInput, offset);
  double s[4];
  for (int j = 0; j < 4; ++j)
    s[j] = Flush(mState[j], offset);
  Pair s12 = {s[0], s[1]};
  Pair s34 = {s[2], s[3]};
  double numerator = Numerator(x, s, k);

  for (int i = 0;; ++i)
  {
    // The only link from one sample to the next that waits: the soft clip.
    const double c = SoftClipOfNumerator(numerator, k);
    out[i] = now->mGain * (k.mF5 * numerator);

    // The new states: alpha (p1 p2 p3 p4 against the input, the older states shifted
    // along, -a against each state; summed as a tree) plus beta c.
    const Pair alpha12 = (k.mP12 * x - k.mA * s12) + k.mP01 * s12[0];
    const Pair alpha34 = (k.mP34 * x - k.mA * s34) + (k.mP23 * s12[0] + k.mP12 * s12[1]) + k.mP01 * s34[0];
    const Pair state12 = alpha12 + k.mBeta12 * c;
    const Pair state34 = alpha34 + k.mBeta34 * c;
    if (i + 1 == n)
    {
      mState[0] = state12[0];
      mState[1] = state12[1];
      mState[2] = state34[0];
      mState[3] = state34[1];
      mOffset = offset;
      return;
    }

    const double xNow = x;
    ++now;
    offset = -offset;
    x = Flush(now->mInput, offset);
    // The cutoff moved: the next weights are the new cutoff's, this sample's stages still
    // the old one's. While it keeps moving, the steady link is not made.
    const Link* link = &steady;
    if (now->mStage != k.mStage)
    {
      const Coefficients moved(*now->mStage, now->mScale, resonance);
      moving = Link(k, moved);
      link = &moving;
      k = moved;
      steadyMade = false;
    }
    else if (!steadyMade)
    {
      steady = Link(k, k);
      steadyMade = true;
    }
    if (NoneBelowNormal(state12, state34)) [[likely]]
    {
      const double early = Sum(link->mH12 * s12 + link->mH34 * s34) + (link->mHX * xNow + k.mG4 * x) + offset * k.mWSum;
      numerator = early + link->mLate * c;
      s12 = state12 + offset;
      s34 = state34 + offset;
    }
    else
    {
      s[0] = Flush(state12[0], offset);
      s[1] = Flush(state12[1], offset);
      s[2] = Flush(state34[0], offset);
      s[3] = Flush(state34[1], offset);
      s12 = Pair{s[0], s[1]};
      s34 = Pair{s[2], s[3]};
      numerator = Numerator(x, s, k);
    }
  }
}
