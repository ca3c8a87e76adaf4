// MIDI learn: binds incoming controllers 0..119 to parameters and commands.

#include "engine/Synth.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/controls/IControl.h"

namespace {

// Every controller bound to the target loses it.
void ForgetTarget(int32_t (&learnMap)[kNumControllers], int32_t target)
{
  for (int32_t& entry : learnMap)
    if (entry == target)
      entry = -1;
}

} // namespace

void Synth::ArmLearn(bool unlearn, bool on)
{
  WDL_MutexLock lock(GetMutex());
  mUnlearnMode = unlearn;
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
  const bool hasController = mPendingLearnCC >= 0 && mPendingLearnCC < kNumControllers;
  const bool hasTarget = mPendingLearnTarget != -1;
  if (mLearnArmed && !mUnlearnMode && hasController && hasTarget)
  {
    // One controller per target: the target leaves any controller it had before.
    ForgetTarget(mLearnMap, mPendingLearnTarget);
    mLearnMap[mPendingLearnCC] = mPendingLearnTarget;
    mLearnArmed = false;
  }
  else if (mLearnArmed && mUnlearnMode && (hasController || hasTarget))
  {
    if (hasController)
      mLearnMap[mPendingLearnCC] = -1;
    else
      ForgetTarget(mLearnMap, mPendingLearnTarget);
    mUnlearnMode = false;
    mLearnArmed = false;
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
