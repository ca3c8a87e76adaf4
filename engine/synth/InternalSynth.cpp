#include "InternalSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/NoteFrequency.h"
#include "engine/ParamIds.h"
#include "engine/Synth.h"
#include "engine/synth/NoiseGenerator.h"
#include "engine/synth/Wavetables.h"
#include "kit/base/NumberText.h"

namespace {

// Envelopes aim past their end points so that they reach them in finite time.
constexpr double kAttackTarget = 10.0 / 9.0;
constexpr double kReleaseTarget = -0.1111111111111111;
constexpr double kLn10 = 2.302585092994046;
constexpr int32_t kOctave = 12 * kPitchIndexPerNote;
constexpr double kEnvelopeAmountScale = 12289.0; // pitch index units at full amount
constexpr int32_t kTrackingCentre = 48 * kPitchIndexPerNote;
constexpr double kTicksPerSecond = 1000.0;
// Keeps the filter pitch index well inside int before it is truncated.
constexpr double kFilterIndexLimit = 1.0e9;

int RoundHalfAway(double value)
{
  return NumberText::TruncToInt(std::round(value));
}

} // namespace

double InternalSynth::DecayCoefficient(double x) const
{
  if (!(mSampleRate > 0.0))
    return 0.0; // no rate yet: envelopes stand still rather than blow up
  return (kLn10 / mSampleRate) * std::pow(10.0, 2.3 - 4.5 * x);
}

void InternalSynth::SetSampleRate(double sampleRate)
{
  Wavetables::Get(); // the first reset of the process builds them, off the audio thread
  if (sampleRate > 0.0 && sampleRate != mSampleRate)
  {
    mSampleRate = sampleRate;
    mRates = RateTables::ForRate(sampleRate);
    mAttackCoefficient = DecayCoefficient(0.0);
    mDecayCoefficient = DecayCoefficient(mDecay);
  }
  // Octave and master tune are kept: the sound must go on matching the knobs after the
  // stand-alone program reopens its audio stream, where no parameters are re-sent.
  mOscillatorIndex = kStaleIndex;
  mPhase = 0;
  mPhaseIncrement = 0;
  mFilter.Reset();
}

void InternalSynth::SetParam(int paramIdx, double value)
{
  switch (paramIdx)
  {
  case kSynthVolume: mVolume = value; break;
  case kSynthMasterTune: mMasterTune = RoundHalfAway(value); break;
  case kSynthPortamento: mPortamento = value; break;
  case kSynthPortaLegato: mLegatoGlide = value >= 0.5; break;
  case kSynthOctave: mOctaveOffset = NumberText::TruncToInt(kOctave * (RoundHalfAway(value) - 1.0)); break;
  case kSynthWaveform:
  {
    const int waveform = RoundHalfAway(value);
    mSquare = waveform == 1;
    mNoise = waveform == 2;
    mOscillatorIndex = kStaleIndex;
    break;
  }
  case kSynthCutoff: mCutoff = NumberText::TruncToInt(std::floor(kMaxPitchIndex * value)); break;
  case kSynthResonance: mResonance = value; break;
  case kSynthFilterEnv: mFilterEnvAmount = kEnvelopeAmountScale * value; break;
  case kSynthFilterTrack: mFilterTracking = value; break;
  case kSynthFilterVelo: mFilterVelocityAmount = kEnvelopeAmountScale * value; break;
  case kSynthEnvTrigger: mMultipleTrigger = value >= 0.5; break;
  case kSynthEnvDecay:
    mDecay = value;
    mDecayCoefficient = DecayCoefficient(value);
    break;
  case kSynthAmpMode: mGateAmplitude = value >= 0.5; break;
  case kSynthAmpVelocity: mAmpVelocity = value; break;
  default: break;
  }
}

void InternalSynth::NoteOn(int note, double velocity)
{
  mTargetPitch = mPlug ? mPlug->NoteToPitchIndex(note) : note * kPitchIndexPerNote;

  // With "Legato" the glide only joins notes that overlap.
  if (mPortamento > 0.0 && (!mLegatoGlide || mGate))
  {
    const double ticks = mPortamento * kTicksPerSecond;
    mGlideTicks = NumberText::TruncToInt(ticks);
    if (mGlideTicks > 0)
    {
      mGlideIncrement = (mTargetPitch - mGlidePitch) / ticks;
    }
    else
    {
      mGlideIncrement = 0.0;
      mGlidePitch = mTargetPitch;
    }
  }
  else
  {
    mGlideTicks = 0;
    mGlideIncrement = 0.0;
    mGlidePitch = mTargetPitch;
  }

  // "Single" lets a note played while another is held change only the pitch. Levels are
  // kept, so a retrigger attacks from where the envelope stands.
  if (mMultipleTrigger || !mGate)
  {
    mEnvA.mTarget = mEnvB.mTarget = kAttackTarget;
    mEnvA.mCoefficient = mEnvB.mCoefficient = mAttackCoefficient;
  }

  mActive = true;
  mGate = true;
  mSameNoteCount = note == mLastNote ? mSameNoteCount + 1 : 1;
  mLastNote = note;
  mVelocity = velocity;
  mVelocityGain = mAmpVelocity < 0.0 ? 1.0 + velocity * mAmpVelocity : 1.0 + mAmpVelocity * (velocity - 1.0);
}

void InternalSynth::NoteOff()
{
  // A note struck again before its release keeps sounding until its last note off.
  if (mSameNoteCount > 1)
  {
    --mSameNoteCount;
    return;
  }
  AllNotesOff();
}

void InternalSynth::AllNotesOff()
{
  mGate = false;
  mEnvB.mTarget = kReleaseTarget;
  mSameNoteCount = 0;
}

void InternalSynth::ControlTicks(int n)
{
  if (!mActive || n <= 0)
    return;

  // The glide moves tick by tick (the sum of the increments rounds as it did tick by tick);
  // the pitch and the oscillator need only the last tick's glide position, since each tick
  // chooses them from that position alone.
  for (; n > 0 && mGlideTicks > 0; --n)
  {
    mGlidePitch += mGlideIncrement;
    if (--mGlideTicks == 0)
      mGlidePitch = mTargetPitch;
  }
  mPitchIndex = static_cast<int32_t>(std::floor(mGlidePitch)) + mOctaveOffset + mMasterTune;

  if (mNoise || !mRates || mPitchIndex == mOscillatorIndex)
    return;
  mOscillatorIndex = mPitchIndex;
  const int32_t increment = mRates->PhaseIncrement(mPitchIndex);
  mPhaseIncrement = static_cast<uint32_t>(increment);
  const int table = Wavetables::ChooseTable(increment);
  const Wavetables& tables = Wavetables::Get();
  mWavetable = mSquare ? tables.Square(table) : tables.Saw(table);
}

void InternalSynth::Render(double* out, int n)
{
  if (n <= 0)
    return;
  if (!mActive || !mRates || (!mNoise && !mWavetable))
  {
    std::fill_n(out, n, 0.0);
    return;
  }
  if (mNoise)
    RenderVoice<true>(out, n);
  else
    RenderVoice<false>(out, n);
}

template <bool kNoise> void InternalSynth::RenderVoice(double* __restrict out, int n)
{
  const RateTables& rates = *mRates;
  const double gain = mVolume * mVelocityGain;
  // The pitch moves only at control ticks, so the tracking term holds for the whole call;
  // so do the resonance and the output gain that makes up for it.
  const double filterBase = mCutoff + RoundHalfAway(mFilterTracking * (mPitchIndex - kTrackingCentre));
  const double velocityTerm = mFilterVelocityAmount * mVelocity;
  const double resonance = mResonance;
  const double outputGain = gain * ZdfLowpass::Compensation(resonance);

  // Work on locals, the output marked as aliasing nothing: otherwise every store to it would
  // make the compiler reload the members.
  Envelope envA = mEnvA;
  Envelope envB = mEnvB;
  const double decayCoefficient = mDecayCoefficient;
  const double filterEnvAmount = mFilterEnvAmount;
  const bool gateAmplitude = mGateAmplitude;
  const double* const wavetable = mWavetable;
  uint32_t phase = mPhase;
  const uint32_t increment = mPhaseIncrement;
  NoiseGenerator noise = kNoise ? NoiseGenerator::Take(n) : NoiseGenerator::None();

  ZdfLowpass filter = mFilter;
  // In runs of a few dozen samples: first each sample's envelopes, oscillator and cutoff,
  // then the filter over them. Apart, each loop keeps what it needs in registers.
  constexpr int kRun = 64;
  ZdfLowpass::Sample samples[kRun];
  for (int done = 0; done < n; done += kRun)
  {
    const int length = std::min(kRun, n - done);
    for (int i = 0; i < length; ++i)
    {
      envA.mLevel += envA.mCoefficient * (envA.mTarget - envA.mLevel);
      if (envA.mLevel > 1.0)
      {
        envA.mCoefficient = decayCoefficient;
        envA.mTarget = kReleaseTarget;
        envA.mLevel = 1.0;
      }
      else if (envA.mLevel < 0.0)
      {
        envA.mLevel = 0.0;
      }
      // No upper limit: a held gate settles towards 10/9.
      envB.mLevel += envB.mCoefficient * (envB.mTarget - envB.mLevel);
      if (envB.mLevel <= 0.0)
        envB.mLevel = 0.0;

      double input;
      if constexpr (kNoise)
      {
        input = noise.Next();
      }
      else
      {
        input = wavetable[phase >> Wavetables::kIndexShift];
        phase = (phase + increment) & Wavetables::kPhaseMask;
      }

      const double filterPitch = filterBase + filterEnvAmount * envA.mLevel + velocityTerm;
      const int32_t filterIndex = static_cast<int32_t>(std::clamp(filterPitch, -kFilterIndexLimit, kFilterIndexLimit));
      const double amplitude = gateAmplitude ? envB.mLevel : envA.mLevel;
      samples[i] = {input, &rates.FilterStage(filterIndex), rates.ResonanceScale(filterIndex), amplitude * outputGain};
    }
    filter.Run(out + done, samples, length, resonance);
  }

  mEnvA = envA;
  mEnvB = envB;
  mFilter = filter;
  mPhase = phase;
  mActive = (gateAmplitude ? envB.mLevel : envA.mLevel) > 0.0;
}
