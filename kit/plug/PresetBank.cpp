// The kit's chunk header and the bank body: all programs with their names and states.

#include <cstring>

#include "kit/plug/IPlugBase.h"

bool InitChunkWithIPlugVer(ByteChunk* chunk)
{
  const int32_t magic = kIPlugChunkMagic;
  const int32_t version = kIPlugChunkVersion;
  return chunk->Put(&magic) > 0 && chunk->Put(&version) > 0;
}

int GetIPlugVerFromChunk(const ByteChunk* chunk, int* pos)
{
  int32_t magic = 0;
  const int afterMagic = chunk->Get(&magic, *pos);
  if (afterMagic < 0 || magic != kIPlugChunkMagic)
    return 0;
  int32_t version = 0;
  *pos = chunk->Get(&version, afterMagic);
  return version;
}

bool IPlugBase::SerializePresets(ByteChunk* chunk)
{
  WDL_MutexLock lock(&mMutex);
  for (const IPreset& preset : mPresets)
  {
    const uint8_t initialized = preset.mInitialized ? 1 : 0;
    if (chunk->PutStr(preset.mName) <= 0 || chunk->Put(&initialized) <= 0)
      return false;
    if (preset.mInitialized && preset.mChunk.Size() > 0 && chunk->PutChunk(&preset.mChunk) <= 0)
      return false;
  }
  return true;
}

int IPlugBase::UnserializePresets(ByteChunk* chunk, int startPos)
{
  WDL_MutexLock lock(&mMutex);
  int pos = startPos;
  for (size_t i = 0; i < mPresets.size() && pos >= 0; ++i)
  {
    IPreset& preset = mPresets[i];
    WDL_String name;
    pos = chunk->GetStr(&name, pos);
    if (pos < 0)
      break;
    std::strncpy(preset.mName, name.Get(), IPreset::kMaxNameLength);
    preset.mName[IPreset::kMaxNameLength] = '\0';

    uint8_t initialized = 0;
    pos = chunk->Get(&initialized, pos);
    if (pos < 0)
      break;
    preset.mInitialized = initialized != 0;
    if (preset.mInitialized)
    {
      pos = UnserializeState(chunk, pos);
      if (pos > 0)
      {
        preset.mChunk.Clear();
        SerializeState(&preset.mChunk);
      }
    }
  }
  RestorePreset(mCurrentPresetIdx);
  return pos;
}
