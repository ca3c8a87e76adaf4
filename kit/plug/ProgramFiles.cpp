// Program files (fxp) and bank files (fxb): written in chunk form, read in chunk form and
// in parameter form. Every reader checks the whole file before it changes anything; a
// chunk must end at the file's end.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/platform/FileIO.h"
#include "kit/plug/IPlugBase.h"
#include "kit/plug/format/FxFormat.h"

using namespace FxFormat;

namespace {

bool Report(const char* operation, const WDL_String& path, const std::string& reason)
{
  std::fprintf(stderr, "IPlugBase::%s: %s: %s\n", operation, path.Get(), reason.c_str());
  return false;
}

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
  ProgramHeader header;
  header.mPluginID = GetUniqueID();
  header.mPluginVersion = GetEffectVersion(true);
  header.mNumParams = NParams();
  header.SetName(GetPresetName(mCurrentPresetIdx));
  file->Clear();
  return PutProgramFile(file, header, chunk);
}

bool IPlugBase::MakeBankFile(ByteChunk* file)
{
  WDL_MutexLock lock(&mMutex);
  ByteChunk chunk;
  if (!InitChunkWithIPlugVer(&chunk) || !SerializePresets(&chunk))
    return false;
  BankHeader header;
  header.mPluginID = GetUniqueID();
  header.mPluginVersion = GetEffectVersion(true);
  header.mNumPrograms = NPresets();
  header.mCurrentProgram = mCurrentPresetIdx;
  file->Clear();
  return PutBankFile(file, header, chunk);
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
    statePos = ReadChunkStart(reader);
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
  ModifyCurrentPreset(header.Name().c_str());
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
    const int pos = ReadChunkStart(reader);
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
    record.mName = program.Name();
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
