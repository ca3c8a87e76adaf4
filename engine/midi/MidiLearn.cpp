// MIDI learn: binds incoming controllers 0..119 to parameters and commands.

#include "engine/Synth.h"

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
  // Completed later together with the editor's learn button.
}
