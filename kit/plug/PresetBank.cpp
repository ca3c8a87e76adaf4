// The chunk header and the bank body: all programs with their names and states.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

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
    if (preset.mInitialized && chunk->PutChunk(&preset.mChunk) <= 0)
      return false;
  }
  return true;
}

int IPlugBase::UnserializePresets(ByteChunk* chunk, int startPos)
{
  // The whole body is read and checked first: one short or corrupt entry leaves every
  // program as it was. Each stored state is kept as SerializeState would write it after
  // reading it (current version, values clamped), without touching the live parameters.
  struct Entry
  {
    std::string mName;
    bool mInitialized = false;
    ByteChunk mState;
  };
  std::vector<Entry> entries(mPresets.size());
  int lastInitialized = -1;
  int pos = startPos;
  for (size_t i = 0; i < entries.size(); ++i)
  {
    Entry& entry = entries[i];
    int32_t nameLength = 0;
    pos = chunk->Get(&nameLength, pos);
    if (pos < 0)
      return -1;
    if (nameLength > 0)
    {
      if (static_cast<size_t>(pos) + static_cast<size_t>(nameLength) > static_cast<size_t>(chunk->Size()))
        return -1;
      const char* name = reinterpret_cast<const char*>(chunk->GetData() + pos);
      entry.mName.assign(name, strnlen(name, std::min<size_t>(static_cast<size_t>(nameLength), IPreset::kMaxNameLength)));
      pos += nameLength;
    }
    uint8_t initialized = 0;
    pos = chunk->Get(&initialized, pos);
    if (pos < 0)
      return -1;
    entry.mInitialized = initialized != 0;
    if (entry.mInitialized)
    {
      pos = ParseState(chunk, pos, &entry.mState);
      if (pos < 0)
        return -1;
      lastInitialized = static_cast<int>(i);
    }
  }

  WDL_MutexLock lock(&mMutex);
  for (size_t i = 0; i < entries.size(); ++i)
  {
    IPreset& preset = mPresets[i];
    std::memcpy(preset.mName, entries[i].mName.c_str(), entries[i].mName.size() + 1);
    preset.mInitialized = entries[i].mInitialized;
    preset.mChunk = std::move(entries[i].mState);
  }
  // Reading a bank leaves the last stored program's values on the parameters: a current
  // program that the bank leaves uninitialised takes that state when it is restored.
  IPreset* current = GetPreset(mCurrentPresetIdx);
  if (current && !current->mInitialized && lastInitialized >= 0)
    UnserializeState(&mPresets[static_cast<size_t>(lastInitialized)].mChunk, 0);
  RestorePreset(mCurrentPresetIdx);
  return pos;
}
