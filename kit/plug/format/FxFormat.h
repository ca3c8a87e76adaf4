#pragma once
// The VST program file (fxp) and bank file (fxb) layouts: four-character codes, field
// offsets and sizes, the headers with their one reader and one writer, and the chunk-form
// files. The chunk after the header is the kit's (little-endian); the header's int32 fields
// are big-endian, a four-character code stands as its characters in reading order, a
// parameter value as a big-endian float32.

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/base/ByteChunk.h"
#include "kit/base/ByteOrder.h"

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
inline constexpr int kBankHeaderSize = 32 + kBankFutureSize; // 156
inline constexpr int kBankChunkOffset = kBankHeaderSize + 4; // 160

// A program or bank file larger than this is not read (64 programs take about 1 MB).
inline constexpr size_t kMaxFileSize = 16u << 20;

// Appends a big-endian field.
bool PutBigEndian(ByteChunk* chunk, int32_t value);

// Reads big-endian fields in order; once a read runs past the end, every later read fails.
class BigEndianReader
{
public:
  BigEndianReader(const ByteChunk& chunk, int pos) : mChunk(chunk), mPos(pos) {}

  bool Int32(int32_t* value);
  bool Float(float* value);
  bool Bytes(void* out, int size);
  int Pos() const { return mPos; }
  const ByteChunk& Chunk() const { return mChunk; }

private:
  const ByteChunk& mChunk;
  int mPos;
};

// The header of a program file, and of each record of a parameter-form bank. A header made
// for writing starts as "CcnK" of version 1.
struct ProgramHeader
{
  int32_t mChunkMagic = kChunkMagic;
  int32_t mByteSize = 0;
  int32_t mFxMagic = 0;
  int32_t mVersion = kProgramVersion;
  int32_t mPluginID = 0;
  int32_t mPluginVersion = 0;
  int32_t mNumParams = 0;
  char mName[kProgramNameSize] = {};

  bool Read(BigEndianReader& reader);
  bool Write(ByteChunk* file) const;
  // The name runs to the first zero byte of the field, or over the whole field.
  std::string Name() const;
  // At most 27 characters, zeros to the field's end.
  void SetName(const char* name);
};

// The header of a bank file. A header made for writing starts as "CcnK" of version 2.
struct BankHeader
{
  int32_t mChunkMagic = kChunkMagic;
  int32_t mByteSize = 0;
  int32_t mFxMagic = 0;
  int32_t mVersion = kBankVersion;
  int32_t mPluginID = 0;
  int32_t mPluginVersion = 0;
  int32_t mNumPrograms = 0;
  int32_t mCurrentProgram = 0;
  uint8_t mFuture[kBankFutureSize] = {};

  bool Read(BigEndianReader& reader);
  bool Write(ByteChunk* file) const;
};

// A file in chunk form: the header with its file magic and byteSize filled in, chunkSize,
// then the chunk. Appended to file; false when it cannot grow.
bool PutProgramFile(ByteChunk* file, ProgramHeader header, const ByteChunk& chunk);
bool PutBankFile(ByteChunk* file, BankHeader header, const ByteChunk& chunk);

// After the header of a file in chunk form: reads chunkSize (not used: the chunk runs to the
// file's end) and skips the chunk header when there is one. The position where the chunk's
// content begins, or -1.
int ReadChunkStart(BigEndianReader& reader);

} // namespace FxFormat
