// Parameter changes: keeps the engine's cached settings equal to the parameters and
// forwards the synthesizer's parameters. Any thread; the plug-in lock is held throughout.

#include "engine/Gantrix.h"
#include "kit/base/NumberText.h"
#include "kit/graphics/IGraphics.h"

#include <algorithm>
#include <cmath>

namespace {

// A value taken as an index, kept inside the table it indexes whatever arrived.
int AsIndex(double value, int first, int last)
{
  return std::clamp(NumberText::TruncToInt(std::floor(value)), first, last);
}

bool AsBool(double value)
{
  return value >= 0.5;
}

bool IsBankEnable(int paramIdx)
{
  return paramIdx >= kBankEnable && paramIdx < kBankEnable + kNumBanks;
}

bool IsSkipFlag(int paramIdx)
{
  return paramIdx >= kStepSkip && paramIdx < kStepSkip + kNumSteps;
}

} // namespace

void Synth::OnParamChange(int paramIdx)
{
  WDL_MutexLock lock(GetMutex());
  if (paramIdx >= 0 && paramIdx < kNumAllParams && mLearnArmed)
    LearnTarget(paramIdx);
}

void Synth::OnActivate(bool active)
{
  WDL_MutexLock lock(GetMutex());
  if (active)
    OnParamReset();
}

void Gantrix::OnParamChange(int paramIdx)
{
  WDL_MutexLock lock(GetMutex());
  Synth::OnParamChange(paramIdx);
  // Bank enables and Skip flags reach the chain at its next rebuild.
  if (IsBankEnable(paramIdx) || IsSkipFlag(paramIdx) || paramIdx < 0 || paramIdx >= kNumParams)
    return;

  const double value = GetParam(paramIdx)->Value();
  if (paramIdx > kSynthOnOff && paramIdx < kNumSynthParams)
  {
    mInternalSynth.SetParam(paramIdx, value);
    return;
  }

  switch (paramIdx)
  {
  case kSynthOnOff: mSynthOn = AsBool(value); break;
  case kTempo:
    if (!GetParam(kSync)->Bool())
      mClockTempo = RoundToThousandths(value);
    UpdateTiming();
    break;
  case kSync:
    mSync = AsBool(value);
    mHostTempoDue = false;
    if (!mSync)
    {
      mClockTempo = RoundToThousandths(GetParam(kTempo)->Value());
      UpdateTiming();
    }
    else if (HostTimeAvailable())
    {
      TakeHostTempo();
    }
    else
    {
      // The host's time is valid only in its process call: the next block takes it.
      mHostTempoDue = true;
    }
    break;
  case kDivision:
    mDivision = AsIndex(value, 0, kNumDivisions - 1);
    UpdateTiming();
    break;
  case kSwing:
    mSwing = value * 0.01;
    UpdateTiming();
    break;
  case kResetOnPlay: mResetOnPlay = AsBool(value); break;
  case kLoop: mLoop = AsBool(value); break;
  case kMode:
    mMode = AsIndex(value, 0, kNumModes - 1);
    UpdateModeButtons();
    break;
  case kNoteToPlay: mNoteToPlay = AsBool(value); break;
  case kNoteToStop: mNoteToStop = AsBool(value); break;
  case kNoteToTranspose:
    mNoteToTranspose = AsBool(value);
    UpdatePivotKeyControl();
    break;
  case kPivotKey: mPivotKey = AsIndex(value, 0, 127); break;
  case kMidiChannel: mMidiChannel = AsIndex(value, 1, 16) - 1; break;
  case kControlA: mControlATarget = AsIndex(value, 0, kNoControlTarget); break;
  case kControlB: mControlBTarget = AsIndex(value, 0, kNoControlTarget); break;
  default: break;
  }
}

void Gantrix::TakeHostTempo()
{
  GetTime(&mTimeInfo);
  mClockTempo = RoundToThousandths(mTimeInfo.mTempo);
  UpdateTiming();
}

void Gantrix::SetParameterFromGUI(int paramIdx, double normalizedValue)
{
  if (paramIdx < kNumParams)
  {
    IPlugBase::SetParameterFromGUI(paramIdx, normalizedValue);
    return;
  }
  WDL_MutexLock lock(GetMutex());
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  // Step parameters are not host-visible: the host only hears that the state changed.
  param->SetNormalized(normalizedValue);
  if (IGraphics* graphics = GetGUI())
    graphics->ForgetPendingValue(paramIdx);
  OnParamChange(paramIdx);
  InformHostOfStateChange();
}
