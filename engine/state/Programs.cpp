// Program change, copy, paste and initialise.

#include "engine/Gantrix.h"

#include <string>

void Gantrix::ChangeProgram(int index)
{
  WDL_MutexLock lock(GetMutex());
  AllNotesOff();
  mPanGainL = mPanGainR = kCenterPanGain;
  Synth::ChangeProgram(index);
}

void Synth::ChangeProgram(int index)
{
  WDL_MutexLock lock(GetMutex());
  // Edits are kept: the live state goes into the program that was current.
  ModifyCurrentPreset(nullptr);
  RestorePreset(index);
  InformHostOfProgramChange();
  DirtyParameters();
}

void Synth::CopyProgram()
{
  WDL_MutexLock lock(GetMutex());
  mCopiedProgramIdx = GetCurrentPresetIdx();
  mProgramClipboard.Clear();
  SerializeState(&mProgramClipboard);
}

void Gantrix::PasteProgram()
{
  if (!HasClipboardProgram())
    return;
  WDL_MutexLock lock(GetMutex());
  Synth::PasteProgram();
  RebuildChain();
  // The steps came with the program.
  InformHostOfStateChange();
}

void Synth::PasteProgram()
{
  if (!HasClipboardProgram())
    return;
  WDL_MutexLock lock(GetMutex());
  if (UnserializeState(&mProgramClipboard, 0) < 0)
    return;
  // The name the copied program carries now; a copy, as the current program may be that one.
  const std::string name = GetPresetName(mCopiedProgramIdx);
  ModifyCurrentPreset(name.c_str());
  RedrawParamControls();
  DirtyParameters();
}

void Gantrix::InitializeProgram()
{
  WDL_MutexLock lock(GetMutex());
  for (IParam& param : mStepParams)
    param.SetToDefault();
  Synth::InitializeProgram();
  RebuildChain();
  InformHostOfStateChange();
}

void Synth::InitializeProgram()
{
  WDL_MutexLock lock(GetMutex());
  for (int i = 0; i < kNumParams; ++i)
    SetParameterFromGUI(i, IPlugBase::GetParam(i)->GetDefaultNormalized());
  ModifyCurrentPreset("Init");
  RedrawParamControls();
  DirtyParameters();
}
