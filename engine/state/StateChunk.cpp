// The state chunk: version, the host-visible parameters, the step values and the
// auto-select-bank flag, little-endian and packed.

#include "engine/Gantrix.h"

#include <cmath>
#include <cstring>

#include "engine/state/StateLayout.h"

using StateLayout::kFirstVersionWithAutoSelect;

bool Gantrix::SerializeState(ByteChunk* chunk)
{
  WDL_MutexLock lock(GetMutex());
  mStateVersion = kStateVersion;
  double values[kNumAllParams];
  for (int i = 0; i < kNumParams; ++i)
    values[i] = mParams[static_cast<size_t>(i)].Value();
  for (int i = 0; i < kNumStepParams; ++i)
    values[kNumParams + i] = mStepParams[i].Value();
  return PutStateChunk(chunk, mStateVersion, values, mAutoSelectBank);
}

int Gantrix::ParseState(const ByteChunk* chunk, int startPos, ByteChunk* normalized)
{
  int32_t version = 0;
  int pos = chunk->Get(&version, startPos);
  if (pos < 0 || version < kOldestStateVersion || version > kStateVersion)
    return -1;
  ByteChunk hostValues;
  pos = ParseParams(chunk, pos, normalized ? &hostValues : nullptr);
  if (pos < 0)
    return -1;
  double values[kNumAllParams]; // clamped, as a read would set them
  for (int i = 0; i < kNumStepParams; ++i)
  {
    double value = 0.0;
    pos = chunk->Get(&value, pos);
    if (pos < 0 || std::isnan(value))
      return -1;
    values[kNumParams + i] = ClampToParam(mStepParams[i], value);
  }
  uint8_t autoSelect = 0;
  if (version >= kFirstVersionWithAutoSelect)
  {
    pos = chunk->Get(&autoSelect, pos);
    if (pos < 0)
      return -1;
  }
  if (normalized)
  {
    std::memcpy(values, hostValues.GetData(), kNumParams * sizeof(double));
    if (!PutStateChunk(normalized, kStateVersion, values, autoSelect != 0))
      return -1;
  }
  return pos;
}

int Gantrix::UnserializeState(ByteChunk* chunk, int startPos)
{
  WDL_MutexLock lock(GetMutex());
  // A chunk of a version this reader does not know, one that ends early or one that holds
  // a value that is not a number changes nothing.
  if (ParseState(chunk, startPos) < 0)
    return -1;
  int pos = chunk->Get(&mStateVersion, startPos);
  pos = UnserializeParams(chunk, pos);
  for (IParam& param : mStepParams)
  {
    double value = 0.0;
    pos = chunk->Get(&value, pos);
    param.Set(value);
  }
  if (mStateVersion < kFirstVersionWithAutoSelect)
  {
    mAutoSelectBank = false;
  }
  else
  {
    uint8_t autoSelect = 0;
    pos = chunk->Get(&autoSelect, pos);
    mAutoSelectBank = autoSelect != 0;
  }
  return pos;
}

void Gantrix::ModifyCurrentPreset(const char* name)
{
  WDL_MutexLock lock(GetMutex());
  mStateVersion = kStateVersion;
  IPlugBase::ModifyCurrentPreset(name);
}
