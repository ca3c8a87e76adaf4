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
  int pos = 0;
  const int version = GetIPlugVerFromChunk(chunk, &pos);
  if (pos < 0)
    return false;
  if (bank && version >= kIPlugChunkVersion)
    return UnserializePresets(chunk, pos) >= 0;

  // A program chunk: the name is there when bytes remain after the state. Both are checked
  // before anything changes.
  const int stateEnd = ParseState(chunk, pos);
  if (stateEnd < 0)
    return false;
  WDL_String name;
  const bool named = stateEnd < chunk->Size();
  if (named && chunk->GetStr(&name, stateEnd) < 0)
    return false;
  UnserializeState(chunk, pos);
  ModifyCurrentPreset(named ? name.Get() : nullptr);
  RestorePreset(mCurrentPresetIdx);
  return true;
}
