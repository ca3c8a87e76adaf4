// The chunks a host stores for the plug-in: the current program or the whole bank (VST2's
// chunks; every form saves the same bytes).

#include <string>

#include "kit/plug/IPlugBase.h"

bool IPlugBase::SerializeHostChunk(ByteChunk* chunk, bool bank)
{
  if (!InitChunkWithIPlugVer(chunk))
    return false;
  if (bank)
  {
    {
      WDL_MutexLock lock(&mMutex);
      ModifyCurrentPreset();
    }
    return SerializePresets(chunk);
  }
  // Room for the state and a name first, so that the lock covers only the copy.
  if (!chunk->Reserve(chunk->Size() + mProgramStorageSize.load(std::memory_order_relaxed) +
                      static_cast<int>(sizeof(int32_t)) + IPreset::kMaxNameLength))
    return false;
  WDL_MutexLock lock(&mMutex);
  return SerializeState(chunk) && chunk->PutStr(GetPresetName(mCurrentPresetIdx)) > 0;
}

int IPlugBase::ParseProgramChunk(const ByteChunk* chunk, int statePos, std::string* name)
{
  name->clear();
  const int stateEnd = ParseState(chunk, statePos);
  if (stateEnd < 0 || stateEnd == chunk->Size())
    return stateEnd;
  return ParsePresetName(chunk, stateEnd, name) == chunk->Size() ? stateEnd : -1;
}

bool IPlugBase::UnserializeHostChunk(ByteChunk* chunk, bool bank)
{
  int pos = 0;
  const int version = GetIPlugVerFromChunk(chunk, &pos);
  if (pos < 0)
    return false;
  const bool hasHeader = pos > 0;
  if (bank && hasHeader)
  {
    // A bank chunk whose header is damaged is not a program chunk either.
    if (version < kIPlugChunkVersion)
      return false;
    return UnserializePresets(chunk, pos) >= 0;
  }

  // A program chunk, or a bare state (no header). Checked whole before anything changes.
  std::string name;
  if (ParseProgramChunk(chunk, pos, &name) < 0)
    return false;
  WDL_MutexLock lock(&mMutex);
  UnserializeState(chunk, pos);
  ModifyCurrentPreset(name.c_str());
  RestorePreset(mCurrentPresetIdx);
  return true;
}
