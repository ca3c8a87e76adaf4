#pragma once
// The built-in monophonic synthesizer that sounds the sequencer's notes: a band-limited
// sawtooth or square from the process-wide wavetables, or white noise; the four-pole
// zero-delay-feedback lowpass; envelope A (attack, then decay) and envelope B (attack, held
// while the gate is, then release); glide; velocity and key tracking.
//
// Threads: every operation runs under the plug-in's lock. Render and ControlTick run on the
// audio thread and neither allocate nor lock; SetSampleRate runs at reset, on the thread that
// configures audio, and is the only operation that may allocate.

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/synth/RateTables.h"
#include "engine/synth/ZdfLowpass.h"

class Synth;

class InternalSynth
{
public:
  InternalSynth() = default;

  void SetPlug(Synth* plug) { mPlug = plug; }
  // At every reset: makes the process-wide wavetables on the first call of the process and
  // takes the rate tables for this rate; restarts oscillator and filter.
  void SetSampleRate(double sampleRate);
  // A synthesizer parameter 1..15 with its plain value; other indices are ignored.
  void SetParam(int paramIdx, double value);
  // note 0..127, velocity 0..1. The new pitch reaches the oscillator at the next ControlTick.
  void NoteOn(int note, double velocity);
  // Releases the voice unless the note last struck is still struck more often than released.
  void NoteOff();
  // Releases the voice whatever its same-note count: for all-notes-off and stop.
  void AllNotesOff();
  // Once per 1-millisecond control tick, before the tick's samples: glide and pitch.
  void ControlTick() { ControlTicks(1); }
  // n control ticks in a row, with nothing else happening between them: what n calls of
  // ControlTick do, in one go.
  void ControlTicks(int n);
  // Writes n mono samples.
  void Render(double* out, int n);
  // The voice sounds (from its note on until its amplitude envelope reaches 0 in a render).
  // While it does not, Render writes zeros and changes nothing.
  bool IsActive() const { return mActive; }

private:
  // Fraction of the remaining distance an envelope moves per sample; covers nine tenths of
  // the way in 10^(4.5 x - 2.3) seconds (x = 0: 5 ms, 0.5: 0.89 s, 1: 158 s).
  double DecayCoefficient(double x) const;
  static double SoftClip(double x) { return ZdfLowpass::SoftClip(x); }

  // An oscillator index that no pitch reaches: forces a new choice.
  static constexpr int32_t kStaleIndex = std::numeric_limits<int32_t>::min();

  struct Envelope
  {
    double mTarget = 0.0;
    double mCoefficient = 0.0;
    double mLevel = 0.0;
  };

  template <bool kNoise> void RenderVoice(double* __restrict out, int n);

  Synth* mPlug = nullptr;
  double mVelocity = 0.0;
  bool mLegatoGlide = false;
  bool mSquare = false;
  bool mNoise = false;
  bool mMultipleTrigger = false;
  int32_t mMasterTune = 0;           // 1/128 semitone
  int32_t mOctaveOffset = 0;         // -1536, 0, +1536
  double mPortamento = 0.0;          // seconds
  int32_t mCutoff = 0;               // pitch index
  double mResonance = 0.0;
  double mFilterEnvAmount = 0.0;     // pitch index units at full envelope A
  double mFilterTracking = 0.0;
  double mFilterVelocityAmount = 0.0;
  double mDecay = 0.0;
  bool mGateAmplitude = false;       // amplitude from envelope B, else from A
  double mAmpVelocity = 0.0;
  double mVolume = 0.0;
  bool mActive = false;
  int32_t mLastNote = 48;
  int32_t mSameNoteCount = 0;
  double mSampleRate = 0.0;
  int32_t mTargetPitch = 0;
  int32_t mPitchIndex = 0;
  int32_t mGlideTicks = 0;
  double mGlidePitch = 0.0;
  double mGlideIncrement = 0.0;
  const double* mWavetable = nullptr;
  int32_t mOscillatorIndex = kStaleIndex;
  uint32_t mPhase = 0;
  uint32_t mPhaseIncrement = 0;
  ZdfLowpass mFilter;
  bool mGate = false;
  Envelope mEnvA;
  Envelope mEnvB;
  double mVelocityGain = 0.0;

  // Made at reset so the audio thread computes no powers.
  double mAttackCoefficient = 0.0;
  double mDecayCoefficient = 0.0;
  std::shared_ptr<const RateTables> mRates;
};
