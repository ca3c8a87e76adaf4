// The chunks a VST2 host stores for the plug-in: the current program or the whole bank.

#include "kit/plug/IPlugBase.h"

bool IPlugBase::SerializeHostChunk(ByteChunk* chunk, bool bank)
{
  WDL_MutexLock lock(&mMutex);
  if (!InitChunkWithIPlugVer(chunk))
    return false;
  if (bank)
  {
    ModifyCurrentPreset();
    return SerializePresets(chunk);
  }
  return SerializeState(chunk) && chunk->PutStr(GetPresetName(mCurrentPresetIdx)) > 0;
}

bool IPlugBase::UnserializeHostChunk(ByteChunk* chunk, bool bank)
{
  WDL_MutexLock lock(&mMutex);
  // The readers apply values as they go: keep what was there, and put it back when the
  // chunk proves not to be one of ours.
  const std::vector<IPreset> presetsBefore = mPresets;
  const int currentBefore = mCurrentPresetIdx;
  ByteChunk liveBefore;
  if (!SerializeState(&liveBefore))
    return false;

  bool ok = false;
  int pos = 0;
  const int version = GetIPlugVerFromChunk(chunk, &pos);
  if (pos >= 0 && bank && version >= kIPlugChunkVersion)
  {
    ok = UnserializePresets(chunk, pos) >= 0;
  }
  else if (pos >= 0)
  {
    // A program chunk: the name is there when bytes remain after the state.
    const int stateEnd = UnserializeState(chunk, pos);
    WDL_String name;
    const bool named = stateEnd > 0 && stateEnd < chunk->Size();
    ok = stateEnd > 0 && (!named || chunk->GetStr(&name, stateEnd) == chunk->Size());
    if (ok)
    {
      ModifyCurrentPreset(named ? name.Get() : nullptr);
      RestorePreset(mCurrentPresetIdx);
    }
  }
  if (ok)
    return true;

  mPresets = presetsBefore;
  mCurrentPresetIdx = currentBefore;
  UnserializeState(&liveBefore, 0);
  RedrawParamControls();
  return false;
}
