/*
 * Writes the kit's magic and version at a chunk's start and reads them back at a given position.
 */
#include "ChunkHeader.h"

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
  // With no magic here, *pos stays put for the caller.
  if (afterMagic < 0 || magic != kIPlugChunkMagic)
    return 0;
  int32_t version = 0;
  *pos = chunk->Get(&version, afterMagic);
  return version;
}
