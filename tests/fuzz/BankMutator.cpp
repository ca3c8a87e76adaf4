// The bank readers' mutator: most mutations take the input apart as a bank (a bank file or
// a host's bank chunk) and damage one field: a program's name length, name, initialised
// byte, state version or a value, a header field, the body's end. The rest are libFuzzer's
// own byte mutations. An input that is no sound bank is mutated byte by byte, or replaced
// by the fuzzers' own sound bank (GX_FUZZ_BANK_TEMPLATE) with one field damaged.
// Only the fuzz programs of the bank readers carry it.

#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "support/BankImage.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr size_t kBankFileHeaderSize = 160; // header fields, reserved bytes, chunk size
constexpr size_t kChunkHeaderSize = 8;
constexpr int32_t kChunkMagic = 0x70666674;
constexpr size_t kNumStateValues = 46 + 2048;

using Random = std::minstd_rand;

uint32_t Pick(Random& random, uint32_t count)
{
  return static_cast<uint32_t>(random() % count);
}

int32_t LittleInt32(const uint8_t* bytes)
{
  int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Where the body begins: past a bank file's header and past the chunk header.
size_t BodyOffset(const uint8_t* data, size_t size)
{
  size_t offset = size >= kBankFileHeaderSize && std::memcmp(data, "CcnK", 4) == 0 ? kBankFileHeaderSize : 0;
  if (size >= offset + kChunkHeaderSize && LittleInt32(data + offset) == kChunkMagic)
    offset += kChunkHeaderSize;
  return offset;
}

int32_t DamagedLength(Random& random, int32_t length)
{
  const int32_t choices[] = {length - 1,
                             length + 1,
                             length + 16384,
                             -1,
                             static_cast<int32_t>(static_cast<uint32_t>(length) | 0x80000000u),
                             0x7FFFFFF0,
                             255,
                             256,
                             static_cast<int32_t>(random()),
                             length + static_cast<int32_t>(Pick(random, 64)) - 32};
  return choices[Pick(random, std::size(choices))];
}

std::string RandomName(Random& random)
{
  // Mostly names the writer could write; now and then too long or with a zero byte.
  const uint32_t length = Pick(random, 8) == 0 ? 250 + Pick(random, 16) : Pick(random, 40);
  std::string name(length, 'a');
  for (char& c : name)
    c = static_cast<char>(Pick(random, 16) == 0 ? Pick(random, 256) : 32 + Pick(random, 95));
  return name;
}

void DamageStateValue(Random& random, std::vector<uint8_t>& state)
{
  if (Pick(random, 8) == 0)
  {
    state.back() = static_cast<uint8_t>(random()); // the auto-select byte, or a value's last byte
    return;
  }
  const size_t at = 4 + 8 * Pick(random, kNumStateValues);
  if (at + 8 > state.size())
    return;
  const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           1e300,
                           -1e300,
                           0.0,
                           -0.0,
                           static_cast<double>(static_cast<int32_t>(random())) / 1000.0};
  const double value = values[Pick(random, std::size(values))];
  if (Pick(random, 4) == 0)
    state[at + Pick(random, 8)] ^= static_cast<uint8_t>(1u << Pick(random, 8));
  else
    std::memcpy(&state[at], &value, sizeof value);
}

// One field of the bank's header: a bank file's big-endian fields and chunk size, or the
// chunk header (damaged, taken away or put in front).
void DamageHeader(Random& random, BankImage& bank)
{
  std::vector<uint8_t>& prefix = bank.mPrefix;
  const size_t chunkHeaderAt = prefix.size() >= kBankFileHeaderSize ? kBankFileHeaderSize : 0;
  const bool hasChunkHeader = prefix.size() >= chunkHeaderAt + kChunkHeaderSize;
  switch (Pick(random, 4))
  {
  case 0:
    if (chunkHeaderAt > 0)
    {
      const size_t fields[] = {0, 4, 8, 12, 16, 20, 24, 28, 156};
      const size_t at = fields[Pick(random, std::size(fields))];
      if (Pick(random, 2) == 0)
        prefix[at + Pick(random, 4)] ^= static_cast<uint8_t>(1u << Pick(random, 8));
      else
        for (size_t i = 0; i < 4; ++i)
          prefix[at + i] = static_cast<uint8_t>(random());
      return;
    }
    [[fallthrough]];
  case 1:
    if (hasChunkHeader)
    {
      prefix[chunkHeaderAt + Pick(random, kChunkHeaderSize)] ^= static_cast<uint8_t>(1u << Pick(random, 8));
      return;
    }
    [[fallthrough]];
  case 2:
    if (hasChunkHeader)
    {
      const int32_t versions[] = {0, 0xFFFF, 0x10000, 0x10001, 0x20000, -1};
      const int32_t version = versions[Pick(random, std::size(versions))];
      std::memcpy(&prefix[chunkHeaderAt + 4], &version, sizeof version);
      return;
    }
    [[fallthrough]];
  default:
    if (hasChunkHeader)
    {
      prefix.erase(prefix.begin() + static_cast<std::ptrdiff_t>(chunkHeaderAt), prefix.end());
    }
    else
    {
      const int32_t header[] = {kChunkMagic, 0x10000};
      const auto* bytes = reinterpret_cast<const uint8_t*>(header);
      prefix.insert(prefix.end(), bytes, bytes + sizeof header);
    }
  }
}

// One program's field, or the programs' count: a name length, a name, an initialised byte
// (alone, or with its state put in or taken out), a state's version or one of its values.
void DamageEntry(Random& random, BankImage& bank)
{
  std::vector<BankImageEntry>& entries = bank.mEntries;
  BankImageEntry& entry = entries[Pick(random, static_cast<uint32_t>(entries.size()))];
  switch (Pick(random, 8))
  {
  case 0:
    entry.mNameLength = DamagedLength(random, entry.mNameLength);
    return;
  case 1:
    entry.SetName(RandomName(random));
    return;
  case 2:
    entry.mInitialized = Pick(random, 2) == 0 ? static_cast<uint8_t>(entry.mInitialized ^ (1u << Pick(random, 8)))
                                              : static_cast<uint8_t>(random());
    return;
  case 3:
    if (entry.mInitialized)
    {
      entry.mInitialized = 0;
      entry.mState.clear();
      return;
    }
    for (const BankImageEntry& other : entries)
      if (other.mInitialized)
      {
        entry.mState = other.mState;
        entry.mInitialized = 1;
        return;
      }
    return;
  case 4:
    if (entry.mInitialized)
    {
      const int32_t versions[] = {999, 1000, 1007, 1008, 1102, 1200, 1201, 0, static_cast<int32_t>(random())};
      entry.SetStateVersion(versions[Pick(random, std::size(versions))]);
    }
    return;
  case 5:
    if (entry.mInitialized)
      DamageStateValue(random, entry.mState);
    return;
  case 6:
    entries.push_back(entries[Pick(random, static_cast<uint32_t>(entries.size()))]);
    return;
  default:
    entries.erase(entries.begin() + Pick(random, static_cast<uint32_t>(entries.size())));
  }
}

// Cut short or made longer at its end.
void DamageEnd(Random& random, std::vector<uint8_t>& bytes)
{
  if (Pick(random, 2) == 0 && !bytes.empty())
  {
    bytes.resize(Pick(random, static_cast<uint32_t>(bytes.size())));
    return;
  }
  const uint32_t extra = 1 + Pick(random, 16);
  for (uint32_t i = 0; i < extra; ++i)
    bytes.push_back(Pick(random, 2) == 0 ? 0 : static_cast<uint8_t>(random()));
}

// The fuzzers' sound bank with only its first stored program kept: inputs stay small (a
// state is 16757 bytes) and the mutator stores more programs when it wants them.
const std::vector<uint8_t>& Template()
{
  static const std::vector<uint8_t> bytes = [] {
    const std::vector<uint8_t> written = GX_FUZZ_BANK_TEMPLATE();
    BankImage bank;
    if (!bank.Parse(written, BodyOffset(written.data(), written.size())))
      return written;
    bool stateKept = false;
    for (BankImageEntry& entry : bank.mEntries)
    {
      if (entry.mInitialized && stateKept)
      {
        entry.mInitialized = 0;
        entry.mState.clear();
      }
      stateKept = stateKept || entry.mInitialized;
    }
    return bank.Bytes();
  }();
  return bytes;
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int randomStart)
{
  Random random(randomStart);
  BankImage bank;
  const bool sound = bank.Parse(data, size, BodyOffset(data, size));
  if (!sound && Pick(random, 2) == 0)
    return LLVMFuzzerMutate(data, size, maxSize);
  if (!sound && !bank.Parse(Template(), BodyOffset(Template().data(), Template().size())))
    return LLVMFuzzerMutate(data, size, maxSize);
  if (sound && Pick(random, 8) == 0)
    return LLVMFuzzerMutate(data, size, maxSize);

  std::vector<uint8_t> bytes;
  switch (Pick(random, 6))
  {
  case 0:
    DamageHeader(random, bank);
    bytes = bank.Bytes();
    break;
  case 1:
    bytes = bank.Bytes();
    DamageEnd(random, bytes);
    break;
  default:
    DamageEntry(random, bank);
    bytes = bank.Bytes();
  }
  if (bytes.size() > maxSize)
    return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, bytes.data(), bytes.size());
  return bytes.size();
}
