// The bank body: all programs with their names and states.

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "kit/plug/IPlugBase.h"

bool IPlugBase::SerializePresets(ByteChunk* chunk)
{
  if (mMutex.IsHeldByThisThread())
    return AppendPresetsUnderLock(chunk);

  // One program at a time: under the lock only its bytes are copied into storage made
  // before, and they are written out after it. Bank loads wait for the whole walk, so the
  // bank comes out as one.
  std::lock_guard<std::mutex> bank(mBankMutex);
  ByteChunk state;
  state.Reserve(mProgramStorageSize.load(std::memory_order_relaxed));
  char name[IPreset::kMaxNameLength + 1];
  for (size_t i = 0; i < mPresets.size(); ++i)
  {
    bool initialized = false;
    for (bool copied = false; !copied;)
    {
      int size = 0;
      {
        WDL_MutexLock lock(&mMutex);
        const IPreset& preset = mPresets[i];
        size = preset.mChunk.Size();
        copied = size <= state.Capacity();
        if (copied)
        {
          std::memcpy(name, preset.mName, sizeof name);
          initialized = preset.mInitialized;
          state.Clear();
          if (initialized)
            state.PutChunk(&preset.mChunk);
        }
      }
      if (!copied && !state.Reserve(size))
        return false;
    }
    const uint8_t flag = initialized ? 1 : 0;
    if (chunk->PutStr(name) <= 0 || chunk->Put(&flag) <= 0)
      return false;
    if (initialized && chunk->PutChunk(&state) <= 0)
      return false;
  }
  return true;
}

bool IPlugBase::AppendPresetsUnderLock(ByteChunk* chunk)
{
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
  // The programs the bank leaves empty get their storage now, not when first selected.
  const int storage = mProgramStorageSize.load(std::memory_order_relaxed);
  for (IPreset& preset : presets)
    preset.mChunk.Reserve(storage);

  // A caller that holds the plug-in lock already must not wait for the bank lock (it is
  // always taken first).
  std::unique_lock<std::mutex> bank(mBankMutex, std::defer_lock);
  if (!mMutex.IsHeldByThisThread())
    bank.lock();
  {
    WDL_MutexLock lock(&mMutex);
    int lastInitialized = -1;
    for (size_t i = 0; i < presets.size(); ++i)
    {
      if (presets[i].mInitialized)
        lastInitialized = static_cast<int>(i);
      // Swapped: the old programs are freed after the lock, with the vector.
      std::swap(mPresets[i], presets[i]);
    }
    // Reading a bank leaves the last stored program's values on the parameters: a current
    // program that the bank leaves uninitialised takes that state when it is restored.
    IPreset* current = GetPreset(mCurrentPresetIdx);
    if (current && !current->mInitialized && lastInitialized >= 0)
      UnserializeState(&mPresets[static_cast<size_t>(lastInitialized)].mChunk, 0);
    RestorePreset(mCurrentPresetIdx);
  }
  return end;
}
