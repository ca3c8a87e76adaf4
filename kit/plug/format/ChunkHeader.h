#pragma once
// The header that marks a chunk as the kit's (fxp and fxb chunks, host chunks): the magic
// "tffp" and the kit's chunk version, two little-endian int32.

#include <cstdint>

#include "kit/base/ByteChunk.h"

inline constexpr int32_t kIPlugChunkMagic = 0x70666674;
inline constexpr int32_t kIPlugChunkVersion = 0x00010000;

// Appends the chunk header.
bool InitChunkWithIPlugVer(ByteChunk* chunk);
// Reads a chunk header at *pos: its version, with *pos moved past it (-1 when the version
// is missing); 0 with *pos unchanged when no header is there.
int GetIPlugVerFromChunk(const ByteChunk* chunk, int* pos);
