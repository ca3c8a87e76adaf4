// The state chunk: version, the host-visible parameters, the step values and the
// auto-select-bank flag, little-endian and packed.

#include "engine/Gantrix.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Chunks of this version and later end with the auto-select-bank flag.
constexpr int32_t kFirstVersionWithAutoSelect = 1008;

} // namespace

bool Gantrix::SerializeState(ByteChunk* chunk)
{
  WDL_MutexLock lock(GetMutex());
  bool ok = true;
  mStateVersion = kStateVersion;
  ok = chunk->Put(&mStateVersion) > 0 && ok;
  ok = SerializeParams(chunk) && ok;
  for (const IParam& param : mStepParams)
  {
    const double value = param.Value();
    ok = chunk->Put(&value) > 0 && ok;
  }
  const uint8_t autoSelect = mAutoSelectBank ? 1 : 0;
  ok = chunk->Put(&autoSelect) > 0 && ok;
  mStateVersion = kStateVersion;
  return ok;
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
  double stepValues[kNumStepParams];
  for (int i = 0; i < kNumStepParams; ++i)
  {
    double value = 0.0;
    pos = chunk->Get(&value, pos);
    if (pos < 0 || std::isnan(value))
      return -1;
    stepValues[i] = ClampToParam(mStepParams[i], value);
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
    // Assembled first and appended in one piece: bank loads run this for every program.
    const int32_t writtenVersion = kStateVersion;
    const uint8_t flag = autoSelect != 0 ? 1 : 0;
    std::vector<uint8_t> bytes(sizeof writtenVersion + static_cast<size_t>(hostValues.Size()) + sizeof stepValues +
                               sizeof flag);
    uint8_t* out = bytes.data();
    std::memcpy(out, &writtenVersion, sizeof writtenVersion);
    out += sizeof writtenVersion;
    std::memcpy(out, hostValues.GetData(), static_cast<size_t>(hostValues.Size()));
    out += hostValues.Size();
    std::memcpy(out, stepValues, sizeof stepValues);
    out += sizeof stepValues;
    *out = flag;
    if (normalized->PutBytes(bytes.data(), static_cast<int>(bytes.size())) <= 0)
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
