// Programs at start: the startup bank file, else the factory bank compiled into the module.

#include <cstdio>

#include "engine/Synth.h"
#include "engine/state/SwapBytes.h"
#include "kit/platform/Resources.h"
#include "kit/plug/FxFormat.h"

namespace {

constexpr const char* kFactoryBankType = "PROGDATA";
constexpr const char* kFactoryBankName = "PROGINIT";
constexpr int kBankHeaderFields = 8; // chunkMagic .. currentPgm
constexpr int kBankFieldMagic = 2;   // fxbMagic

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

  int32_t header[kBankHeaderFields] = {};
  int pos = 0;
  for (int32_t& field : header)
  {
    pos = chunk.Get(&field, pos);
    if (pos < 0)
      return false;
    field = SwapBytes32(field);
  }
  pos += FxFormat::kBankFutureSize;
  if (!DoesStateChunks() || header[kBankFieldMagic] != FxFormat::kBankChunkMagic)
    return false;

  int32_t chunkSize = 0; // not used: the bank body runs to the image's end
  pos = chunk.Get(&chunkSize, pos);
  if (pos < 0)
    return false;
  GetIPlugVerFromChunk(&chunk, &pos);
  if (pos < 0 || UnserializePresets(&chunk, pos) < 0)
    return false;
  InformHostOfProgramChange();
  return true;
}
