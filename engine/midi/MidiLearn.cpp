// MIDI learn: binds incoming controllers 0..119 to parameters and commands.

#include "engine/Synth.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/controls/IControl.h"

void Synth::SetMidiLearn(bool on)
{
  WDL_MutexLock lock(GetMutex());
  mUnlearnMode = false;
  mLearnArmed = on;
  mPendingLearnCC = -1;
  mPendingLearnTarget = -1;
}

void Synth::SetMidiUnlearn(bool on)
{
  WDL_MutexLock lock(GetMutex());
  mUnlearnMode = true;
  mLearnArmed = on;
  mPendingLearnCC = -1;
  mPendingLearnTarget = -1;
}

void Synth::LearnController(int controller)
{
  WDL_MutexLock lock(GetMutex());
  mPendingLearnCC = controller;
  CommitMidiLearn();
}

void Synth::LearnTarget(int target)
{
  WDL_MutexLock lock(GetMutex());
  mPendingLearnTarget = target;
  CommitMidiLearn();
}

void Synth::CommitMidiLearn()
{
  WDL_MutexLock lock(GetMutex());
  if (mLearnArmed)
  {
    if (!mUnlearnMode)
    {
      if (mPendingLearnCC >= 0 && mPendingLearnCC < kNumControllers && mPendingLearnTarget != -1)
      {
        // One controller per target: the target leaves any controller it had before.
        for (int32_t& target : mLearnMap)
          if (target == mPendingLearnTarget)
            target = -1;
        mLearnMap[mPendingLearnCC] = mPendingLearnTarget;
        mLearnArmed = false;
      }
    }
    else if (mPendingLearnCC >= 0 && mPendingLearnCC < kNumControllers)
    {
      mLearnMap[mPendingLearnCC] = -1;
      mUnlearnMode = false;
      mLearnArmed = false;
    }
    else if (mPendingLearnTarget != -1)
    {
      for (int32_t& target : mLearnMap)
        if (target == mPendingLearnTarget)
          target = -1;
      mUnlearnMode = false;
      mLearnArmed = false;
    }
  }
  // The button lives on the GUI thread; learning may end on the MIDI or audio thread.
  if (mLearnSwitch && !mLearnArmed)
  {
    mLearnSwitchResetDue.store(true, std::memory_order_release);
    if (IGraphics* graphics = GetGUI())
      graphics->WakeUp();
  }
}

void Synth::OnGUITick()
{
  if (mLearnSwitch && mLearnSwitchResetDue.exchange(false, std::memory_order_acq_rel))
  {
    mLearnSwitch->SetValueFromPlug(0.0);
    mLearnSwitch->SetDirty(true);
  }
}
