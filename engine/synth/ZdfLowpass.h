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
//   alpha (the old states and the input) and beta (the coefficients) are ready before c is,
//   and so the next prediction is A + B c with A and B ready early too. What carries from
//   one sample to the next is the soft clip and one multiply-add, not four stages in a row.
// - The prediction is carried as y / 5, where the soft clip starts.
// - The flushing offset goes into A. Whether a new state is 0 or subnormal is tested beside
//   it; only when one is (after a reset, while the input is still 0) does the next sample
//   take the plain path that sets it to 0. Infinities and NaN cannot arise within a run
//   (stable stages, bounded input and feedback); each run begins on the plain path.
// - The four states travel as two pairs of doubles, one SSE2 register each.
// - Coefficients are worked out only when the cutoff's pitch index moves; g, a and g^4 of
//   every index come from the rate tables, made with the same divisions.

#include <cfloat>
#include <cmath>
#include <cstdint>

#include <emmintrin.h>

struct ZdfLowpass
{
  static constexpr double kInitialOffset = 1e-13;

  // What a cutoff gives, independent of the resonance. w: 2 pi f / sample rate.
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
  static double SoftClip(double x) { return SoftClipOfFifth(0.2 * x); }

  // Runs n samples (n >= 1) at this resonance: next() gives each sample in turn, and
  // out[i] = its mGain x y.
  template <class Next> __attribute__((always_inline)) void Run(double* __restrict out, int n, double resonance, Next&& next);

private:
  using Pair = double __attribute__((vector_size(16))); // two doubles in one SSE2 register

  static constexpr double kFifth = 0.2;

  // One cutoff at the run's resonance: the prediction's coefficients, and what the
  // rearranged sample needs (see above).
  struct Coefficients
  {
    double mG, mG4, mA;
    double mK;              // feedback amount
    double mNorm;           // 1 / (1 + g^4 k)
    Pair mP12, mP34;        // p1 p2, p3 p4
    Pair mP23, mP01;        // p2 p3, 0 p1
    Pair mBeta12, mBeta34;  // -k p
    Pair mW12, mW34;        // weights of the states in y / 5: (g^3, g^2), (g, 1) / 5 (1 + g^4 k)
    double mWInput;         // and of the input: g^4 / 5 (1 + g^4 k)
    double mLate;           // sum of w beta, both of this cutoff

    Coefficients(const Stage& stage, double scale, double resonance)
      : mG(stage.mG), mG4(stage.mG4), mA(stage.mA), mK(resonance * scale), mNorm(1.0 / (1.0 + stage.mG4 * mK))
    {
      const double g2 = mG * mG;
      const double g3 = g2 * mG;
      const double keep = 1.0 - mA;
      mP12 = Pair{mG, g2} * keep;
      mP34 = Pair{g3, mG4} * keep;
      mP23 = Pair{mP12[1], mP34[0]};
      mP01 = Pair{0.0, mP12[0]};
      mBeta12 = mP12 * -mK;
      mBeta34 = mP34 * -mK;
      const double fifthNorm = kFifth * mNorm;
      mW12 = Pair{g3, g2} * fifthNorm;
      mW34 = Pair{mG, 1.0} * fifthNorm;
      mWInput = mG4 * fifthNorm;
      mLate = Late(*this, *this);
    }

    // B of the rearranged prediction: weights of one cutoff, betas of (maybe) another.
    static double Late(const Coefficients& weights, const Coefficients& betas)
    {
      return Sum(weights.mW12 * betas.mBeta12 + weights.mW34 * betas.mBeta34);
    }
  };

  static double Sum(Pair pair) { return pair[0] + pair[1]; }

  // SoftClip of 5 u.
  static double SoftClipOfFifth(double u)
  {
    if (u < -3.0)
      return -5.0;
    if (u > 3.0)
      return 5.0;
    return 5.0 * u * (27.0 + u * u) / (27.0 + 9.0 * u * u);
  }

  // Zero, subnormals, infinities and NaN are not normal: flushing makes them 0.
  static bool IsNormal(double value)
  {
    const double magnitude = std::fabs(value);
    return (magnitude >= DBL_MIN) & (magnitude <= DBL_MAX);
  }
  static double Flush(double value, double offset) { return IsNormal(value) ? value + offset : 0.0; }
  // Whether no state will be flushed to 0: no zero and no subnormal among them. (A NaN
  // fails the test too; infinities cannot arise within a run.)
  static bool NoneBelowNormal(Pair a, Pair b)
  {
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128d smallest = _mm_set1_pd(DBL_MIN);
    const __m128d normal = _mm_and_pd(_mm_cmpge_pd(_mm_and_pd(a, magnitude), smallest),
                                      _mm_cmpge_pd(_mm_and_pd(b, magnitude), smallest));
    return _mm_movemask_pd(normal) == 3; // both lanes all ones
  }

  // y / 5 from the flushed input and states, as the filter is defined.
  static double PredictFifth(double x, const double (&s)[4], const Coefficients& k)
  {
    const double feedbackFree = ((s[0] * k.mG + s[1]) * k.mG + s[2]) * k.mG + s[3];
    return kFifth * ((k.mG4 * x + feedbackFree) * k.mNorm);
  }
};

template <class Next> void ZdfLowpass::Run(double* __restrict out, int n, double resonance, Next&& next)
{
  // The first sample on the plain path. Work on locals, the output marked as aliasing
  // nothing: otherwise every store to it would make the compiler reload the state.
  double offset = -mOffset;
  Sample now = next();
  // The coefficients of this sample and, when the cutoff moves, of the next: read through
  // a pointer, so that the compiler loads them rather than keeping copies in registers
  // that it would have to spill.
  Coefficients made[2] = {Coefficients(*now.mStage, now.mScale, resonance), made[0]};
  const Coefficients* k = &made[0];
  const Stage* stage = now.mStage;
  double x = Flush(now.mInput, offset);
  double s[4];
  for (int j = 0; j < 4; ++j)
    s[j] = Flush(mState[j], offset);
  Pair s12 = {s[0], s[1]};
  Pair s34 = {s[2], s[3]};
  double fifth = PredictFifth(x, s, *k);

  for (int i = 0;; ++i)
  {
    // The only link from one sample to the next that waits: the soft clip.
    const double c = SoftClipOfFifth(fifth);
    out[i] = now.mGain * (5.0 * fifth);

    const Pair alpha12 = k->mP12 * x + k->mP01 * s12[0] - k->mA * s12;
    const Pair alpha34 = k->mP34 * x + k->mP23 * s12[0] + k->mP12 * s12[1] + k->mP01 * s34[0] - k->mA * s34;
    const Pair state12 = alpha12 + k->mBeta12 * c;
    const Pair state34 = alpha34 + k->mBeta34 * c;
    if (i + 1 == n)
    {
      mState[0] = state12[0];
      mState[1] = state12[1];
      mState[2] = state34[0];
      mState[3] = state34[1];
      mOffset = offset;
      return;
    }

    now = next();
    offset = -offset;
    x = Flush(now.mInput, offset);
    double late = k->mLate;
    if (now.mStage != stage)
    {
      Coefficients* moved = k == &made[0] ? &made[1] : &made[0];
      *moved = Coefficients(*now.mStage, now.mScale, resonance);
      late = Coefficients::Late(*moved, *k);
      k = moved;
      stage = now.mStage;
    }
    if (NoneBelowNormal(state12, state34)) [[likely]]
    {
      const double early = Sum(k->mW12 * (alpha12 + offset) + k->mW34 * (alpha34 + offset)) + k->mWInput * x;
      fifth = early + late * c;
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
      fifth = PredictFifth(x, s, *k);
    }
  }
}
