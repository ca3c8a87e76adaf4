// Programs at start: the startup bank file, else the factory bank compiled into the module.

#include <cstdio>

#include "engine/Synth.h"
#include "kit/platform/Resources.h"
#include "kit/plug/format/FxFormat.h"

namespace {

constexpr const char* kFactoryBankType = "PROGDATA";
constexpr const char* kFactoryBankName = "PROGINIT";

} // namespace

bool Synth::LoadStartupBank()
{
  if (!mStartupBankPath.Empty())
  {
    if (LoadBankFromFXB(mStartupBankPath))
      return true;
    std::fprintf(stderr, "Synth::LoadStartupBank: the startup bank %s cannot be loaded; the factory bank is used\n",
                 mStartupBankPath.Get());
  }
  // The ini file keeps naming the old path until it is next written.
  mStartupBankPath.Set("");

  const ResourceBytes bank = FindResource(kFactoryBankType, kFactoryBankName);
  if (!bank || !LoadBankFromMemory(bank.mData, static_cast<int>(bank.mSize)))
    std::fprintf(stderr, "Synth::LoadStartupBank: the factory bank cannot be read\n");
  return false;
}

bool Synth::LoadBankFromMemory(const uint8_t* bytes, int size)
{
  if (!bytes || size <= 0)
    return false;
  ByteChunk chunk;
  if (chunk.PutBytes(bytes, size) <= 0)
    return false;

  // The program's own resource: only the file's form is checked.
  FxFormat::BigEndianReader reader(chunk, 0);
  FxFormat::BankHeader header;
  if (!header.Read(reader) || !DoesStateChunks() || header.mFxMagic != FxFormat::kBankChunkMagic)
    return false;
  const int pos = FxFormat::ReadChunkStart(reader);
  if (pos < 0 || UnserializePresets(&chunk, pos) < 0)
    return false;
  InformHostOfProgramChange();
  return true;
}
