// Writes the factory bank: a bank file (fxb) in chunk form with 64 programs, the first
// ones from FactoryPrograms, the rest "Init". It is compiled into both deliverables as the
// resource PROGDATA/PROGINIT. The bytes are laid out by the plug-in's own writers.
//
// Usage: gx_factorybank <output file>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "FactoryPrograms.h"
#include "engine/PlugIdentity.h"
#include "engine/state/StateLayout.h"
#include "kit/plug/format/BankEntry.h"
#include "kit/plug/format/ChunkHeader.h"
#include "kit/plug/format/FxFormat.h"

namespace {

constexpr int32_t kStateVersion = 1102;   // the programs' state version (it carries the last byte)
constexpr int32_t kPluginVersion = 10102; // the plug-in version the bank was made with

void Require(bool condition, const char* what)
{
  if (!condition)
    throw std::runtime_error(what);
}

ByteChunk MakeBank()
{
  std::vector<ProgramBuilder> programs = MakeFactoryPrograms();
  Require(programs.size() <= PlugIdentity::kNumPrograms, "too many factory programs");
  while (programs.size() < PlugIdentity::kNumPrograms)
    programs.emplace_back("Init");

  ByteChunk body;
  Require(InitChunkWithIPlugVer(&body), "out of memory");
  for (const ProgramBuilder& program : programs)
  {
    ByteChunk state;
    Require(PutStateChunk(&state, kStateVersion, program.Values(), program.GetAutoSelectBank()) &&
              PutBankEntry(&body, program.Name().c_str(), true, &state),
            "out of memory");
  }

  FxFormat::BankHeader header;
  header.mPluginID = PlugIdentity::kUniqueID;
  header.mPluginVersion = kPluginVersion;
  header.mNumPrograms = PlugIdentity::kNumPrograms;
  header.mCurrentProgram = 0;
  ByteChunk file;
  Require(FxFormat::PutBankFile(&file, header, body), "out of memory");
  return file;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
    return 2;
  }
  try
  {
    const ByteChunk bank = MakeBank();
    const auto size = static_cast<size_t>(bank.Size());
    const std::string temporary = std::string(argv[1]) + ".part";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
      throw std::runtime_error("cannot create " + temporary);
    const bool written = std::fwrite(bank.GetData(), 1, size, out) == size;
    if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), argv[1]) != 0)
    {
      std::remove(temporary.c_str());
      throw std::runtime_error(std::string("cannot write ") + argv[1]);
    }
  }
  catch (const std::exception& error)
  {
    std::fprintf(stderr, "gx_factorybank: %s\n", error.what());
    return 1;
  }
  return 0;
}
