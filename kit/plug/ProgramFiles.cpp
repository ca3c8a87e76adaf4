// Program files (fxp) and bank files (fxb): written in chunk form, read in chunk form and
// in parameter form. Every reader checks the whole file before it changes anything; a
// chunk must end at the file's end.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/platform/FileIO.h"
#include "kit/plug/FxFormat.h"

using namespace FxFormat;

namespace {

bool Report(const char* operation, const WDL_String& path, const std::string& reason)
{
  std::fprintf(stderr, "IPlugBase::%s: %s: %s\n", operation, path.Get(), reason.c_str());
  return false;
}

// The name field: at most 27 characters and zeros to its end.
bool PutProgramName(ByteChunk* file, const char* name)
{
  char field[kProgramNameSize] = {};
  const size_t length = strnlen(name, kProgramNameSize - 1);
  std::memcpy(field, name, length);
  return file->PutBytes(field, kProgramNameSize) > 0;
}

// The name runs to the first zero byte of the field, or over the whole field.
std::string ProgramName(const char (&field)[kProgramNameSize])
{
  return std::string(field, strnlen(field, kProgramNameSize));
}

struct ProgramHeader
{
  int32_t mChunkMagic = 0;
  int32_t mByteSize = 0;
  int32_t mFxMagic = 0;
  int32_t mVersion = 0;
  int32_t mPluginID = 0;
  int32_t mPluginVersion = 0;
  int32_t mNumParams = 0;
  char mName[kProgramNameSize] = {};

  bool Read(BigEndianReader& reader)
  {
    return reader.Int32(&mChunkMagic) && reader.Int32(&mByteSize) && reader.Int32(&mFxMagic) &&
           reader.Int32(&mVersion) && reader.Int32(&mPluginID) && reader.Int32(&mPluginVersion) &&
           reader.Int32(&mNumParams) && reader.Bytes(mName, kProgramNameSize);
  }
};

struct BankHeader
{
  int32_t mChunkMagic = 0;
  int32_t mByteSize = 0;
  int32_t mFxMagic = 0;
  int32_t mVersion = 0;
  int32_t mPluginID = 0;
  int32_t mPluginVersion = 0;
  int32_t mNumPrograms = 0;
  int32_t mCurrentProgram = 0;
  uint8_t mFuture[kBankFutureSize] = {};

  bool Read(BigEndianReader& reader)
  {
    return reader.Int32(&mChunkMagic) && reader.Int32(&mByteSize) && reader.Int32(&mFxMagic) &&
           reader.Int32(&mVersion) && reader.Int32(&mPluginID) && reader.Int32(&mPluginVersion) &&
           reader.Int32(&mNumPrograms) && reader.Int32(&mCurrentProgram) && reader.Bytes(mFuture, kBankFutureSize);
  }
};

// Normalised values of a parameter-form program: a value that is not a number makes the
// block corrupt, other values are clamped to 0..1.
bool ReadNormalizedValues(BigEndianReader& reader, int count, std::vector<double>* values)
{
  values->resize(static_cast<size_t>(count));
  for (double& value : *values)
  {
    float read = 0.0f;
    if (!reader.Float(&read) || std::isnan(read))
      return false;
    value = std::clamp(static_cast<double>(read), 0.0, 1.0);
  }
  return true;
}

bool ReadFileImage(const char* operation, const WDL_String& path, ByteChunk* image)
{
  if (path.Empty())
    return false;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadRegularFile(path.Get(), kMaxFileSize, &bytes, &error))
    return Report(operation, path, error);
  image->Clear();
  if (image->PutBytes(bytes.data(), static_cast<int>(bytes.size())) <= 0 && !bytes.empty())
    return Report(operation, path, "out of memory");
  return true;
}

bool WriteFileImage(const char* operation, const WDL_String& path, const ByteChunk& image)
{
  std::string error;
  if (!WriteFileAtomically(path.Get(), image.GetData(), static_cast<size_t>(image.Size()), &error))
    return Report(operation, path, error);
  return true;
}

} // namespace

bool IPlugBase::MakeProgramFile(ByteChunk* file)
{
  WDL_MutexLock lock(&mMutex);
  ByteChunk chunk;
  if (!InitChunkWithIPlugVer(&chunk) || !SerializeState(&chunk))
    return false;
  file->Clear();
  return PutBigEndian(file, kChunkMagic) && PutBigEndian(file, chunk.Size() + kProgramChunkOffset) &&
         PutBigEndian(file, kProgramChunkMagic) && PutBigEndian(file, kProgramVersion) &&
         PutBigEndian(file, GetUniqueID()) && PutBigEndian(file, GetEffectVersion(true)) &&
         PutBigEndian(file, NParams()) && PutProgramName(file, GetPresetName(mCurrentPresetIdx)) &&
         PutBigEndian(file, chunk.Size()) && file->PutChunk(&chunk) > 0;
}

bool IPlugBase::MakeBankFile(ByteChunk* file)
{
  WDL_MutexLock lock(&mMutex);
  ByteChunk chunk;
  if (!InitChunkWithIPlugVer(&chunk) || !SerializePresets(&chunk))
    return false;
  file->Clear();
  const uint8_t future[kBankFutureSize] = {};
  return PutBigEndian(file, kChunkMagic) && PutBigEndian(file, chunk.Size() + kBankChunkOffset) &&
         PutBigEndian(file, kBankChunkMagic) && PutBigEndian(file, kBankVersion) &&
         PutBigEndian(file, GetUniqueID()) && PutBigEndian(file, GetEffectVersion(true)) &&
         PutBigEndian(file, NPresets()) && PutBigEndian(file, mCurrentPresetIdx) &&
         file->PutBytes(future, kBankFutureSize) > 0 && PutBigEndian(file, chunk.Size()) &&
         file->PutChunk(&chunk) > 0;
}

bool IPlugBase::SaveProgramAsFXP(const WDL_String& path)
{
  ByteChunk file;
  if (path.Empty())
    return false;
  if (!MakeProgramFile(&file))
    return Report("SaveProgramAsFXP", path, "out of memory");
  return WriteFileImage("SaveProgramAsFXP", path, file);
}

bool IPlugBase::SaveBankAsFXB(const WDL_String& path)
{
  ByteChunk file;
  if (path.Empty())
    return false;
  if (!MakeBankFile(&file))
    return Report("SaveBankAsFXB", path, "out of memory");
  return WriteFileImage("SaveBankAsFXB", path, file);
}

bool IPlugBase::LoadProgramFromFXP(const WDL_String& path)
{
  ByteChunk file;
  if (!ReadFileImage("LoadProgramFromFXP", path, &file))
    return false;
  if (!LoadProgramFromImage(&file))
    return Report("LoadProgramFromFXP", path, "not a program file of this plug-in, or damaged");
  return true;
}

bool IPlugBase::LoadBankFromFXB(const WDL_String& path)
{
  ByteChunk file;
  if (!ReadFileImage("LoadBankFromFXB", path, &file))
    return false;
  if (!LoadBankFromImage(&file))
    return Report("LoadBankFromFXB", path, "not a bank file of this plug-in, or damaged");
  return true;
}

bool IPlugBase::LoadProgramFromImage(ByteChunk* file)
{
  BigEndianReader reader(*file, 0);
  ProgramHeader header;
  // A file too short for its header fails here, like one with a wrong magic or identifier.
  if (!header.Read(reader) || header.mChunkMagic != kChunkMagic || header.mVersion != kProgramVersion ||
      header.mPluginID != GetUniqueID())
    return false;

  // Checked whole before the lock is taken; then applied.
  int statePos = -1; // chunk form: where the state begins
  std::vector<double> values; // parameter form
  if (header.mFxMagic == kProgramChunkMagic)
  {
    int32_t chunkSize = 0; // not used: the chunk runs to the file's end
    if (!reader.Int32(&chunkSize))
      return false;
    statePos = reader.Pos();
    GetIPlugVerFromChunk(file, &statePos);
    // The chunk may be a host's program chunk with the name after the state; the file's
    // own name field names the program.
    std::string chunkName;
    if (statePos < 0 || ParseProgramChunk(file, statePos, &chunkName) < 0)
      return false;
  }
  else if (header.mFxMagic != kProgramParamsMagic || !ReadNormalizedValues(reader, NParams(), &values))
  {
    return false;
  }

  WDL_MutexLock lock(&mMutex);
  if (statePos >= 0)
    UnserializeState(file, statePos);
  for (size_t i = 0; i < values.size(); ++i)
    mParams[i].SetNormalized(values[i]);
  ModifyCurrentPreset(ProgramName(header.mName).c_str());
  RestorePreset(mCurrentPresetIdx);
  InformHostOfProgramChange();
  return true;
}

bool IPlugBase::LoadBankFromImage(ByteChunk* file)
{
  BigEndianReader reader(*file, 0);
  BankHeader header;
  if (!header.Read(reader) || header.mChunkMagic != kChunkMagic || header.mPluginID != GetUniqueID())
    return false;

  if (header.mFxMagic == kBankChunkMagic)
  {
    int32_t chunkSize = 0; // not used: the bank body runs to the file's end
    if (!reader.Int32(&chunkSize))
      return false;
    int pos = reader.Pos();
    GetIPlugVerFromChunk(file, &pos);
    if (pos < 0 || UnserializePresets(file, pos) < 0)
      return false;
    InformHostOfProgramChange();
    return true;
  }
  if (header.mFxMagic != kBankParamsMagic)
    return false;

  // Parameter form: every record is checked before the first one is applied. Records past
  // the last program have no program to go to and are not read.
  struct Record
  {
    std::string mName;
    std::vector<double> mValues;
  };
  const int count = std::clamp(header.mNumPrograms, 0, NPresets());
  std::vector<Record> records(static_cast<size_t>(count));
  for (Record& record : records)
  {
    ProgramHeader program;
    if (!program.Read(reader) || program.mChunkMagic != kChunkMagic || program.mFxMagic != kProgramParamsMagic ||
        program.mVersion != kProgramVersion || program.mNumParams != NParams() ||
        !ReadNormalizedValues(reader, NParams(), &record.mValues))
      return false;
    record.mName = ProgramName(program.mName);
  }

  WDL_MutexLock lock(&mMutex);
  for (int i = 0; i < count; ++i)
  {
    const Record& record = records[static_cast<size_t>(i)];
    RestorePreset(i);
    for (size_t p = 0; p < record.mValues.size(); ++p)
      mParams[p].SetNormalized(record.mValues[p]);
    ModifyCurrentPreset(record.mName.c_str());
  }
  RestorePreset(header.mCurrentProgram);
  InformHostOfProgramChange();
  return true;
}
