// Writes the factory bank: a bank file (fxb) in chunk form with 64 programs, the first
// ones from FactoryPrograms, the rest "Init". It is compiled into both deliverables as the
// resource PROGDATA/PROGINIT.
//
// Usage: gx_factorybank <output file>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "FactoryPrograms.h"

namespace {

constexpr int kNumPrograms = 64;
constexpr int32_t kStateVersion = 1102;   // the programs' state version (it carries the last byte)
constexpr int32_t kPluginVersion = 10102; // the plug-in version the bank was made with
constexpr int32_t kBankVersion = 2;
constexpr int32_t kChunkHeaderMagic = 0x70666674; // "tffp"
constexpr int32_t kChunkHeaderVersion = 0x00010000;
constexpr int kBankHeaderSize = 160;
constexpr int kFutureSize = 124;

class ByteWriter
{
public:
  void Bytes(const void* data, size_t size)
  {
    const auto* bytes = static_cast<const uint8_t*>(data);
    mBytes.insert(mBytes.end(), bytes, bytes + size);
  }
  // State chunks are little-endian, fxb header fields big-endian.
  void Int32(int32_t value)
  {
    for (int shift = 0; shift < 32; shift += 8)
      mBytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
  }
  void Int32BigEndian(int32_t value)
  {
    for (int shift = 24; shift >= 0; shift -= 8)
      mBytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
  }
  void Code(const char (&code)[5]) { Bytes(code, 4); }
  void Double(double value)
  {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8)
      mBytes.push_back(static_cast<uint8_t>(bits >> shift));
  }
  void Byte(uint8_t value) { mBytes.push_back(value); }

  std::vector<uint8_t> mBytes;
};

void WriteProgram(ByteWriter& body, const ProgramBuilder& program)
{
  body.Int32(static_cast<int32_t>(program.Name().size()));
  body.Bytes(program.Name().data(), program.Name().size());
  body.Byte(1); // initialised
  body.Int32(kStateVersion);
  for (int i = 0; i < kNumAllParams; ++i)
    body.Double(program.Param(i));
  body.Byte(program.GetAutoSelectBank() ? 1 : 0);
}

std::vector<uint8_t> MakeBank()
{
  std::vector<ProgramBuilder> programs = MakeFactoryPrograms();
  if (programs.size() > kNumPrograms)
    throw std::runtime_error("too many factory programs");
  while (programs.size() < kNumPrograms)
    programs.emplace_back("Init");

  ByteWriter chunk;
  chunk.Int32(kChunkHeaderMagic);
  chunk.Int32(kChunkHeaderVersion);
  for (const ProgramBuilder& program : programs)
    WriteProgram(chunk, program);

  ByteWriter file;
  const auto chunkSize = static_cast<int32_t>(chunk.mBytes.size());
  file.Code("CcnK");
  file.Int32BigEndian(chunkSize + kBankHeaderSize);
  file.Code("FBCh");
  file.Int32BigEndian(kBankVersion);
  file.Code("mvGX");
  file.Int32BigEndian(kPluginVersion);
  file.Int32BigEndian(kNumPrograms);
  file.Int32BigEndian(0); // current program
  const uint8_t future[kFutureSize] = {};
  file.Bytes(future, kFutureSize);
  file.Int32BigEndian(chunkSize);
  file.Bytes(chunk.mBytes.data(), chunk.mBytes.size());
  return file.mBytes;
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
    const std::vector<uint8_t> bank = MakeBank();
    const std::string temporary = std::string(argv[1]) + ".part";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
      throw std::runtime_error("cannot create " + temporary);
    const bool written = std::fwrite(bank.data(), 1, bank.size(), out) == bank.size();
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
