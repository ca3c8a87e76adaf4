// The bank body: all programs with their names and states.

#include <cstring>
#include <string>
#include <vector>

#include "kit/plug/IPlugBase.h"

bool IPlugBase::SerializePresets(ByteChunk* chunk)
{
  WDL_MutexLock lock(&mMutex);
  for (const IPreset& preset : mPresets)
    if (!PutBankEntry(chunk, preset.mName, preset.mInitialized, &preset.mChunk))
      return false;
  return true;
}

int IPlugBase::ParsePresets(const ByteChunk* chunk, int startPos, std::vector<IPreset>* presets)
{
  presets->assign(mPresets.size(), IPreset());
  int pos = startPos;
  for (IPreset& preset : *presets)
  {
    std::string name;
    pos = ParsePresetName(chunk, pos, &name);
    if (pos < 0)
      return -1;
    std::memcpy(preset.mName, name.c_str(), name.size() + 1);
    // Any other value means the walk has lost its place in the body.
    uint8_t initialized = 0;
    pos = chunk->Get(&initialized, pos);
    if (pos < 0 || initialized > 1)
      return -1;
    preset.mInitialized = initialized == 1;
    if (preset.mInitialized)
    {
      pos = ParseState(chunk, pos, &preset.mChunk);
      if (pos < 0)
        return -1;
    }
  }
  return pos == chunk->Size() ? pos : -1;
}

int IPlugBase::UnserializePresets(ByteChunk* chunk, int startPos)
{
  // The whole body is checked first: one damaged entry leaves every program as it was.
  std::vector<IPreset> presets;
  const int end = ParsePresets(chunk, startPos, &presets);
  if (end < 0)
    return -1;

  WDL_MutexLock lock(&mMutex);
  int lastInitialized = -1;
  for (size_t i = 0; i < presets.size(); ++i)
  {
    if (presets[i].mInitialized)
      lastInitialized = static_cast<int>(i);
    mPresets[i] = std::move(presets[i]);
  }
  // Reading a bank leaves the last stored program's values on the parameters: a current
  // program that the bank leaves uninitialised takes that state when it is restored.
  IPreset* current = GetPreset(mCurrentPresetIdx);
  if (current && !current->mInitialized && lastInitialized >= 0)
    UnserializeState(&mPresets[static_cast<size_t>(lastInitialized)].mChunk, 0);
  RestorePreset(mCurrentPresetIdx);
  return end;
}
