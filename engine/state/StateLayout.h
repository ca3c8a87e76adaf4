#pragma once
// The state chunk's layout, written in one place: the version (int32), the plain values of
// every parameter of the index space in index order (float64: the host-visible ones, then
// the step rows), and, from version 1008 on, the auto-select-bank flag (one byte). Packed
// and little-endian. The plug-in writes it for its live state and for every program a bank
// load stores; the factory bank generator writes its programs with it.

#include <cstdint>
#include <span>

#include "engine/ParamIds.h"
#include "kit/base/ByteChunk.h"

namespace StateLayout {

// Chunks of this version and later end with the auto-select-bank flag.
inline constexpr int32_t kFirstVersionWithAutoSelect = 1008;
// The size of a chunk with the flag: 16757 bytes.
inline constexpr int kChunkSize = static_cast<int>(sizeof(int32_t) + kNumAllParams * sizeof(double) + 1);

} // namespace StateLayout

// Appends one state chunk in one piece: nothing is appended when the chunk cannot grow
// (false). Only versions that carry the flag are written (1102 by the factory bank, the
// plug-in's own since).
bool PutStateChunk(ByteChunk* chunk, int32_t version, std::span<const double, kNumAllParams> values,
                   bool autoSelectBank);
