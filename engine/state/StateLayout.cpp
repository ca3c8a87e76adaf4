/*
 * Appends one state chunk in place: the int32 version, every parameter value as float64 in index
 * order, then the auto-select-bank flag byte, after growing the chunk once by kChunkSize.
 */
#include "StateLayout.h"

#include <cstring>
#include <limits>

bool PutStateChunk(ByteChunk* chunk, int32_t version, std::span<const double, kNumAllParams> values,
                   bool autoSelectBank)
{
  const int start = chunk->Size();
  constexpr int size = StateLayout::kChunkSize;
  // The first test keeps start + size from overflowing int before the resize.
  if (start > std::numeric_limits<int>::max() - size || chunk->Resize(start + size) != start + size)
    return false;
  uint8_t* out = chunk->GetData() + start;
  std::memcpy(out, &version, sizeof version);
  out += sizeof version;
  std::memcpy(out, values.data(), values.size_bytes());
  out += values.size_bytes();
  *out = autoSelectBank ? 1 : 0;
  return true;
}
