// The step sequencer: which step plays next, and the transport commands.
//
// Threads: the audio thread (clock, queued MIDI, host following) and the GUI thread
// (transport buttons, program loads). Every operation runs under the plug-in lock; the
// public commands take it themselves, the lock being re-entrant.

#include "engine/Gantrix.h"
#include "kit/base/NumberText.h"

namespace {

// Bank of a step, truncating toward zero: -1 counts as bank 0 and 256 as bank 16.
int BankOf(int step)
{
  return step / kStepsPerBank;
}

// 0 for an even step, 1 for an odd one; -1 counts as odd.
int Parity(int step)
{
  return step & 1;
}

constexpr int kFirstStep = 0;
constexpr int kLastStep = kNumSteps - 1;

} // namespace

bool Gantrix::IsStepSkipped(int step)
{
  return StepParam(kStepSkip, step).Bool();
}

bool Gantrix::HasActiveStep() const
{
  return mActiveStepCount > 0;
}

void Gantrix::RebuildChain()
{
  WDL_MutexLock lock(GetMutex());
  bool inChain[kNumBanks];
  bool anyBankEnabled = false;
  for (int bank = 0; bank < kNumBanks; ++bank)
  {
    inChain[bank] = IPlugBase::GetParam(kBankEnable + bank)->Bool();
    anyBankEnabled = anyBankEnabled || inChain[bank];
  }
  // With no bank enabled, the bank shown in the editor plays.
  if (!anyBankEnabled && mShownBank >= 0 && mShownBank < kNumBanks)
    inChain[mShownBank] = true;

  mActiveStepCount = 0;
  for (int step = 0; step < kNumSteps; ++step)
  {
    const bool active = inChain[BankOf(step)] && !IsStepSkipped(step);
    mActiveSteps[step] = active;
    mActiveStepCount += active ? 1 : 0;
  }
}

int Gantrix::NextStepIndex(int origin)
{
  if (!HasActiveStep())
    return origin;

  const int rememberedBank = BankOf(mCurrentStep);
  bool rebuilt = false;
  mEndReached = false;

  // A loop of candidate moves, never nested calls: "Random" with few active steps may
  // take many draws. With an active step in the map every search ends.
  int previous = origin;
  for (bool firstMove = true;; firstMove = false)
  {
    int candidate = previous;
    switch (mMode)
    {
    case kModeReverse:
      candidate = previous - 1;
      if (candidate < kFirstStep)
      {
        candidate = mLoop ? kLastStep : kFirstStep;
        mEndReached = !mLoop;
      }
      break;
    case kModeForwardReverse:
      if (mBackward)
      {
        candidate = previous - 1;
        if (candidate < kFirstStep)
        {
          candidate = kFirstStep;
          mBackward = false;
          mEndReached = !mLoop;
        }
      }
      else
      {
        candidate = previous + 1;
        if (candidate > kLastStep)
        {
          candidate = kLastStep;
          mBackward = true;
        }
      }
      break;
    case kModeReverseForward:
      if (mBackward)
      {
        candidate = previous - 1;
        if (candidate < kFirstStep)
        {
          candidate = kFirstStep;
          mBackward = false;
        }
      }
      else
      {
        candidate = previous + 1;
        if (candidate > kLastStep)
        {
          candidate = kLastStep;
          mBackward = true;
          mEndReached = !mLoop;
        }
      }
      break;
    case kModeRandom:
      candidate = mRandom.Next() % kNumSteps;
      break;
    case kModeForward:
    default:
      candidate = previous + 1;
      if (candidate > kLastStep)
      {
        candidate = mLoop ? kFirstStep : kLastStep;
        mEndReached = !mLoop;
      }
      break;
    }

    // Bank enables and Skip flags reach the map when playback crosses into another bank;
    // one rebuild serves the whole search.
    if (!rebuilt && BankOf(candidate) != rememberedBank)
    {
      RebuildChain();
      rebuilt = true;
      // Everything may have been switched off meanwhile: no step to find.
      if (!HasActiveStep())
        return origin;
    }

    if (mEndReached)
      return firstMove ? candidate : origin;
    if (mActiveSteps[candidate])
      return candidate;
    previous = candidate;
  }
}

void Gantrix::AdvanceStepIndex()
{
  mCurrentStep = NextStepIndex(mCurrentStep);
}

void Gantrix::NextStep(int offset)
{
  if (!HasActiveStep())
  {
    // An un-skipped step or a newly enabled bank is picked up here.
    RebuildChain();
    return;
  }
  if (mEndReached)
  {
    Stop();
    return;
  }
  if (!mPlaying)
    return;

  SetSwingPhase(1 - mNextPhase);

  if (mMode == kModeRandom)
  {
    AdvanceStepIndex();
    if (HasActiveStep())
      TriggerStep(offset);
    mEndReached = !mLoop;
    return;
  }

  // The hold flag keeps a chosen step; a kept index outside the steps (left by a rewind
  // that found no active step) is advanced from instead of being read.
  const bool keep = mHoldFirstStep && IsValidStep(mCurrentStep);
  mHoldFirstStep = false;
  if (!keep)
    AdvanceStepIndex();

  if (!mEndReached && HasActiveStep())
    TriggerStep(offset);
}

void Gantrix::Start()
{
  WDL_MutexLock lock(GetMutex());
  mPanGainL = mPanGainR = kCenterPanGain;
  UpdateTiming();
  RebuildChain();
  mEndReached = false;

  if (mResetOnPlay)
  {
    Rewind();
  }
  else
  {
    AllNotesOff();
    if (!mHoldFirstStep)
      SetSwingPhase(Parity(mCurrentStep + 1));
    SyncPosition(true);
  }

  mPlaying = true;
  mRealign = true;
}

void Gantrix::Stop()
{
  WDL_MutexLock lock(GetMutex());
  AllNotesOff();
  mPlaying = false;
}

void Gantrix::Rewind()
{
  WDL_MutexLock lock(GetMutex());
  if (mMode == kModeReverse || mMode == kModeReverseForward)
  {
    mBackward = true;
    mCurrentStep = kNumSteps;
  }
  else
  {
    mBackward = false;
    mCurrentStep = -1;
  }
  AdvanceStepIndex();
  SetSwingPhase(Parity(mCurrentStep));
  SyncPosition(true);
  AllNotesOff();
  mHoldFirstStep = true;
}

void Gantrix::StartRecording()
{
  WDL_MutexLock lock(GetMutex());
  RebuildChain();
  Rewind();
  mCurrentStep = mShownBank * kStepsPerBank;
  mRecording = true;
  // With playback stopped, the clock's next sample silences everything once more.
  mPreviewCountdown = 0;
}

void Gantrix::StopRecording()
{
  WDL_MutexLock lock(GetMutex());
  mRecording = false;
}

void Gantrix::RecordNote(int note, int velocity)
{
  WDL_MutexLock lock(GetMutex());
  if (!mRecording || mPlaying || !IsValidStep(mCurrentStep) || velocity == 0 || !HasActiveStep())
    return;

  // Fold the note around the pivot key; -12 and +12 stay as they are.
  constexpr int kOctave = 12;
  int pitch = note - mPivotKey;
  int octave = 0;
  while (pitch < -kOctave)
  {
    pitch += kOctave;
    --octave;
  }
  while (pitch > kOctave)
  {
    pitch -= kOctave;
    ++octave;
  }

  // The row ranges clamp what does not fit (an octave beyond 4 plays back elsewhere).
  StepParam(kStepPitch, mCurrentStep).Set(pitch);
  StepParam(kStepOctave, mCurrentStep).Set(octave);
  StepParam(kStepVelocity, mCurrentStep).Set(velocity);
  RedrawParamControls();
  InformHostOfStateChange();

  // A preview of the recorded note, ended by the clock's countdown.
  PendingNote preview(note, 0, velocity, mSendOffset, false);
  SendNoteOn(preview);
  const double longerStep = mPhaseLength[0] > mPhaseLength[1] ? mPhaseLength[0] : mPhaseLength[1];
  mPreviewCountdown = NumberText::TruncToInt(longerStep);

  ++mCurrentStep;
  if (mCurrentStep % kStepsPerBank == 0)
  {
    // The last step of the bank was written.
    StopRecording();
    Rewind();
  }
}

void Gantrix::SetSwingPhase(int phase)
{
  mNextPhase = phase;
  mCurrentPhase = 1 - phase;
}

bool Gantrix::IsTransportIdle() const
{
  return !mPlaying && !mRecording && !mNoteToPlay && !mNoteToStop;
}
