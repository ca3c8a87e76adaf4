#pragma once
// The VST program file (fxp) and bank file (fxb) layouts: four-character codes, field
// offsets and sizes, and the big-endian header fields. The chunk after the header is the
// kit's (little-endian); the header's int32 fields are big-endian, a four-character code
// stands as its characters in reading order, a parameter value as a big-endian float32.

#include <cstdint>
#include <cstring>

#include "kit/base/ByteChunk.h"
#include "kit/plug/IPlugBase.h"

namespace FxFormat {

inline constexpr int32_t kChunkMagic = FourCharCode("CcnK");
inline constexpr int32_t kProgramChunkMagic = FourCharCode("FPCh");  // fxp, state in a chunk
inline constexpr int32_t kProgramParamsMagic = FourCharCode("FxCk"); // fxp, parameter values
inline constexpr int32_t kBankChunkMagic = FourCharCode("FBCh");     // fxb, bank body in a chunk
inline constexpr int32_t kBankParamsMagic = FourCharCode("FxBk");    // fxb, program records
inline constexpr int32_t kProgramVersion = 1;
inline constexpr int32_t kBankVersion = 2;

// Program file: seven int32 (chunkMagic, byteSize, fxpMagic, fxpVersion, pluginID,
// pluginVersion, numParams), the name field, then chunkSize and the chunk, or the values.
inline constexpr int kProgramNameSize = 28;
inline constexpr int kProgramNameOffset = 28;
inline constexpr int kProgramHeaderSize = kProgramNameOffset + kProgramNameSize; // 56
inline constexpr int kProgramChunkOffset = kProgramHeaderSize + 4;               // 60

// Bank file: eight int32 (chunkMagic, byteSize, fxbMagic, fxbVersion, pluginID,
// pluginVersion, numPgms, currentPgm), the reserved field, then chunkSize and the chunk,
// or the program records.
inline constexpr int kBankFutureSize = 124;
inline constexpr int kBankHeaderSize = 32 + kBankFutureSize;    // 156
inline constexpr int kBankChunkOffset = kBankHeaderSize + 4;    // 160

// A program or bank file larger than this is not read (64 programs take about 1 MB).
inline constexpr size_t kMaxFileSize = 16u << 20;

inline int32_t SwapInt32(int32_t value)
{
  return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(value)));
}

inline bool PutBigEndian(ByteChunk* chunk, int32_t value)
{
  const int32_t swapped = SwapInt32(value);
  return chunk->Put(&swapped) > 0;
}

inline bool PutBigEndianFloat(ByteChunk* chunk, float value)
{
  int32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return PutBigEndian(chunk, bits);
}

// Reads big-endian fields in order; once a read runs past the end, every later read fails.
class BigEndianReader
{
public:
  BigEndianReader(const ByteChunk& chunk, int pos) : mChunk(chunk), mPos(pos) {}

  bool Int32(int32_t* value)
  {
    int32_t raw = 0;
    mPos = mChunk.Get(&raw, mPos);
    if (mPos < 0)
      return false;
    *value = SwapInt32(raw);
    return true;
  }
  bool Float(float* value)
  {
    int32_t bits = 0;
    if (!Int32(&bits))
      return false;
    std::memcpy(value, &bits, sizeof bits);
    return true;
  }
  bool Bytes(void* out, int size)
  {
    mPos = mChunk.GetBytes(out, size, mPos);
    return mPos >= 0;
  }
  int Pos() const { return mPos; }

private:
  const ByteChunk& mChunk;
  int mPos;
};

} // namespace FxFormat
