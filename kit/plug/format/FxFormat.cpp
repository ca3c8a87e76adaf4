/*
 * Encodes and decodes the fxp and fxb headers. PutBigEndian byte-swaps each int32 before appending
 * it, and BigEndianReader swaps each one back after reading, carrying one position from field to
 * field. Each header's Read and Write walk its fields in file order. PutProgramFile and
 * PutBankFile fill in the file magic and byteSize, then append chunkSize and the chunk.
 * ReadChunkStart gives the readers the position where the kit's content begins.
 */
#include "FxFormat.h"

#include <cstring>
#include <limits>

#include "ChunkHeader.h"

namespace FxFormat {

namespace {

// byteSize counts the whole file, so the chunk must leave room for what stands before it.
bool FitsAfter(int chunkOffset, const ByteChunk& chunk)
{
  // Subtracting the positive offset from INT32_MAX cannot overflow. With offset 60, a chunk of
  // INT32_MAX - 60 bytes still fits and makes byteSize exactly INT32_MAX.
  return chunk.Size() <= std::numeric_limits<int32_t>::max() - chunkOffset;
}

bool PutSizedChunk(ByteChunk* file, const ByteChunk& chunk)
{
  // chunkSize is the chunk's byte count, big-endian; the chunk's own bytes follow unchanged.
  return PutBigEndian(file, chunk.Size()) && file->PutChunk(&chunk) > 0;
}

} // namespace

bool PutBigEndian(ByteChunk* chunk, int32_t value)
{
  const int32_t swapped = SwapBytes32(value);
  return chunk->Put(&swapped) > 0;
}

bool BigEndianReader::Int32(int32_t* value)
{
  int32_t raw = 0;
  mPos = mChunk.Get(&raw, mPos);
  if (mPos < 0)
    return false;
  *value = SwapBytes32(raw);
  return true;
}

bool BigEndianReader::Float(float* value)
{
  int32_t bits = 0;
  if (!Int32(&bits))
    return false;
  // memcpy reinterprets the already swapped bits as a float without breaking aliasing rules.
  std::memcpy(value, &bits, sizeof bits);
  return true;
}

bool BigEndianReader::Bytes(void* out, int size)
{
  mPos = mChunk.GetBytes(out, size, mPos);
  return mPos >= 0;
}

bool ProgramHeader::Read(BigEndianReader& reader)
{
  return reader.Int32(&mChunkMagic) && reader.Int32(&mByteSize) && reader.Int32(&mFxMagic) &&
         reader.Int32(&mVersion) && reader.Int32(&mPluginID) && reader.Int32(&mPluginVersion) &&
         reader.Int32(&mNumParams) && reader.Bytes(mName, kProgramNameSize);
}

bool ProgramHeader::Write(ByteChunk* file) const
{
  return PutBigEndian(file, mChunkMagic) && PutBigEndian(file, mByteSize) && PutBigEndian(file, mFxMagic) &&
         PutBigEndian(file, mVersion) && PutBigEndian(file, mPluginID) && PutBigEndian(file, mPluginVersion) &&
         PutBigEndian(file, mNumParams) && file->PutBytes(mName, kProgramNameSize) > 0;
}

std::string ProgramHeader::Name() const
{
  // The strnlen bound means a field with no zero byte yields all 28 characters.
  return std::string(mName, strnlen(mName, kProgramNameSize));
}

void ProgramHeader::SetName(const char* name)
{
  std::memset(mName, 0, sizeof mName);
  // At most 27 bytes are copied onto the zeroed field, so the last byte stays zero. A 40-character
  // name keeps its first 27.
  std::memcpy(mName, name, strnlen(name, kProgramNameSize - 1));
}

bool BankHeader::Read(BigEndianReader& reader)
{
  return reader.Int32(&mChunkMagic) && reader.Int32(&mByteSize) && reader.Int32(&mFxMagic) &&
         reader.Int32(&mVersion) && reader.Int32(&mPluginID) && reader.Int32(&mPluginVersion) &&
         reader.Int32(&mNumPrograms) && reader.Int32(&mCurrentProgram) && reader.Bytes(mFuture, kBankFutureSize);
}

bool BankHeader::Write(ByteChunk* file) const
{
  return PutBigEndian(file, mChunkMagic) && PutBigEndian(file, mByteSize) && PutBigEndian(file, mFxMagic) &&
         PutBigEndian(file, mVersion) && PutBigEndian(file, mPluginID) && PutBigEndian(file, mPluginVersion) &&
         PutBigEndian(file, mNumPrograms) && PutBigEndian(file, mCurrentProgram) &&
         file->PutBytes(mFuture, kBankFutureSize) > 0;
}

bool PutProgramFile(ByteChunk* file, ProgramHeader header, const ByteChunk& chunk)
{
  if (!FitsAfter(kProgramChunkOffset, chunk))
    return false;
  header.mFxMagic = kProgramChunkMagic;
  // header is a copy, so the caller's header is untouched. A 100-byte chunk gives byteSize 160.
  header.mByteSize = chunk.Size() + kProgramChunkOffset;
  return header.Write(file) && PutSizedChunk(file, chunk);
}

bool PutBankFile(ByteChunk* file, BankHeader header, const ByteChunk& chunk)
{
  if (!FitsAfter(kBankChunkOffset, chunk))
    return false;
  header.mFxMagic = kBankChunkMagic;
  header.mByteSize = chunk.Size() + kBankChunkOffset;
  return header.Write(file) && PutSizedChunk(file, chunk);
}

int ReadChunkStart(BigEndianReader& reader)
{
  int32_t chunkSize = 0;
  if (!reader.Int32(&chunkSize))
    return -1;
  int pos = reader.Pos();
  // The returned version is ignored. Without a kit header, pos stays just after chunkSize.
  GetIPlugVerFromChunk(&reader.Chunk(), &pos);
  return pos;
}

} // namespace FxFormat
