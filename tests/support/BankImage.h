#pragma once
// A bank body taken apart into its programs' fields, so that a test or a fuzzer's mutator
// can change one field and put the bytes together again; and the table of damaged bodies
// that the bank readers must refuse (or, where the damage means nothing, take intact).
// Only for bodies laid out as the plug-in writes them: per program an int32 name length,
// the name, the initialised byte and, when initialised, the state chunk.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace BankImageLayout {

inline constexpr int kNumPrograms = 64;
inline constexpr size_t kStateSize = 16757;      // version 1008 and later
inline constexpr int32_t kFirstVersionWithAutoSelect = 1008;
inline constexpr int32_t kCurrentStateVersion = 1200;

} // namespace BankImageLayout

struct BankImageEntry
{
  int32_t mNameLength = 0; // as stored; the name's size in a sound body
  std::string mName;
  uint8_t mInitialized = 0;
  std::vector<uint8_t> mState; // empty unless initialised

  void SetName(const std::string& name)
  {
    mName = name;
    mNameLength = static_cast<int32_t>(name.size());
  }
  int32_t StateVersion() const
  {
    int32_t version = 0;
    if (mState.size() >= sizeof version)
      std::memcpy(&version, mState.data(), sizeof version);
    return version;
  }
  void SetStateVersion(int32_t version) { std::memcpy(mState.data(), &version, sizeof version); }
};

struct BankImage
{
  std::vector<uint8_t> mPrefix; // what stands before the body: chunk header, file header
  std::vector<BankImageEntry> mEntries;

  // Takes apart prefixSize bytes of prefix and a sound body of 64 programs that ends at
  // the end of bytes; false when the bytes are not one.
  bool Parse(const uint8_t* bytes, size_t size, size_t prefixSize)
  {
    using namespace BankImageLayout;
    if (size < prefixSize)
      return false;
    mPrefix.assign(bytes, bytes + prefixSize);
    mEntries.clear();
    size_t pos = prefixSize;
    auto take = [&](void* out, size_t count) {
      if (size - pos < count)
        return false;
      std::memcpy(out, bytes + pos, count);
      pos += count;
      return true;
    };
    for (int i = 0; i < kNumPrograms; ++i)
    {
      BankImageEntry entry;
      if (!take(&entry.mNameLength, sizeof entry.mNameLength) || entry.mNameLength < 0 ||
          size - pos < static_cast<size_t>(entry.mNameLength))
        return false;
      entry.mName.assign(reinterpret_cast<const char*>(bytes + pos), static_cast<size_t>(entry.mNameLength));
      pos += static_cast<size_t>(entry.mNameLength);
      if (!take(&entry.mInitialized, 1) || entry.mInitialized > 1)
        return false;
      if (entry.mInitialized)
      {
        int32_t version = 0;
        if (size - pos < sizeof version)
          return false;
        std::memcpy(&version, bytes + pos, sizeof version);
        const size_t stateSize = version >= kFirstVersionWithAutoSelect ? kStateSize : kStateSize - 1;
        if (size - pos < stateSize)
          return false;
        entry.mState.assign(bytes + pos, bytes + pos + stateSize);
        pos += stateSize;
      }
      mEntries.push_back(std::move(entry));
    }
    return pos == size;
  }
  bool Parse(const std::vector<uint8_t>& bytes, size_t prefixSize)
  {
    return Parse(bytes.data(), bytes.size(), prefixSize);
  }

  std::vector<uint8_t> Bytes() const
  {
    std::vector<uint8_t> bytes = mPrefix;
    for (const BankImageEntry& entry : mEntries)
    {
      const auto* length = reinterpret_cast<const uint8_t*>(&entry.mNameLength);
      bytes.insert(bytes.end(), length, length + sizeof entry.mNameLength);
      bytes.insert(bytes.end(), entry.mName.begin(), entry.mName.end());
      bytes.push_back(entry.mInitialized);
      bytes.insert(bytes.end(), entry.mState.begin(), entry.mState.end());
    }
    return bytes;
  }

  // Where entry i begins in Bytes().
  size_t EntryOffset(size_t index) const
  {
    size_t offset = mPrefix.size();
    for (size_t i = 0; i < index; ++i)
      offset += 4 + mEntries[i].mName.size() + 1 + mEntries[i].mState.size();
    return offset;
  }
};

// A position in the middle of the first stored state (the body's end when none is stored).
inline size_t FirstStateMiddle(const BankImage& bank)
{
  for (size_t i = 0; i < bank.mEntries.size(); ++i)
    if (bank.mEntries[i].mInitialized)
      return bank.EntryOffset(i + 1) - BankImageLayout::kStateSize / 2;
  return bank.EntryOffset(bank.mEntries.size());
}

// One damage to a sound chunk, as an edit of its bytes (banks are large: the damaged copies
// are made one at a time): mRemoved bytes at mAt give way to mInserted. And whether the
// damage leaves the chunk meaning what it meant.
struct BankDamage
{
  static constexpr size_t kEnd = static_cast<size_t>(-1); // mAt: the end; mRemoved: all to the end

  std::string mWhat;
  size_t mAt = 0;
  size_t mRemoved = 0;
  std::vector<uint8_t> mInserted;
  bool mMeaningless = false; // true: the chunk must be taken intact; false: refused

  std::vector<uint8_t> Apply(const std::vector<uint8_t>& sound) const
  {
    const size_t at = mAt < sound.size() ? mAt : sound.size();
    const size_t removed = mRemoved < sound.size() - at ? mRemoved : sound.size() - at;
    std::vector<uint8_t> bytes;
    bytes.reserve(sound.size() - removed + mInserted.size());
    bytes.insert(bytes.end(), sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(at));
    bytes.insert(bytes.end(), mInserted.begin(), mInserted.end());
    bytes.insert(bytes.end(), sound.begin() + static_cast<std::ptrdiff_t>(at + removed), sound.end());
    return bytes;
  }

  static BankDamage Write(std::string what, size_t at, std::vector<uint8_t> bytes, bool meaningless = false)
  {
    const size_t size = bytes.size();
    return {std::move(what), at, size, std::move(bytes), meaningless};
  }
  static BankDamage WriteInt32(std::string what, size_t at, int32_t value, bool meaningless = false)
  {
    std::vector<uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return Write(std::move(what), at, std::move(bytes), meaningless);
  }
  static BankDamage CutAt(std::string what, size_t size, bool meaningless = false)
  {
    return {std::move(what), size, kEnd, {}, meaningless};
  }
  static BankDamage Append(std::string what, std::vector<uint8_t> bytes)
  {
    return {std::move(what), kEnd, 0, std::move(bytes), false};
  }
  static BankDamage Erase(std::string what, size_t at, size_t count, bool meaningless = false)
  {
    return {std::move(what), at, count, {}, meaningless};
  }
};

// The name length (+-1, +16384, -1, its sign bit, huge) and initialised byte (its lowest
// bit, bit 6) of the entries among nameEntries (all when empty); the state version of the
// initialised entries among stateEntries (a version unknown on either side, the older
// layout without the last byte, and a known version of the same layout, which means
// nothing); the body cut at entry boundaries and inside entries; bytes and a whole entry
// past the end.
inline std::vector<BankDamage> DamagedBodies(const BankImage& bank, std::vector<int> nameEntries,
                                             const std::vector<int>& stateEntries)
{
  if (nameEntries.empty())
    for (size_t i = 0; i < bank.mEntries.size(); ++i)
      nameEntries.push_back(static_cast<int>(i));

  std::vector<BankDamage> damages;
  for (const int index : nameEntries)
  {
    const size_t i = static_cast<size_t>(index);
    const BankImageEntry& entry = bank.mEntries[i];
    const std::string what = "entry " + std::to_string(i) + ": ";
    const size_t at = bank.EntryOffset(i);
    const int32_t length = entry.mNameLength;
    const std::pair<const char*, int32_t> lengths[] = {
      {"name length - 1", length - 1},
      {"name length + 1", length + 1},
      {"name length + 16384", length + 16384},
      {"name length -1", -1},
      {"name length with its sign bit", static_cast<int32_t>(static_cast<uint32_t>(length) | 0x80000000u)},
      {"name length huge", 0x7FFFFFF0},
    };
    for (const auto& [damage, value] : lengths)
      damages.push_back(BankDamage::WriteInt32(what + damage, at, value));
    const size_t flagAt = at + 4 + entry.mName.size();
    for (const uint8_t bit : {uint8_t{0x01}, uint8_t{0x40}})
      damages.push_back(BankDamage::Write(what + "initialised byte ^ " + std::to_string(bit), flagAt,
                                          {static_cast<uint8_t>(entry.mInitialized ^ bit)}));
  }

  for (const int index : stateEntries)
  {
    const size_t i = static_cast<size_t>(index);
    const BankImageEntry& entry = bank.mEntries[i];
    if (!entry.mInitialized)
      continue;
    const std::string what = "entry " + std::to_string(i) + ": state version ";
    const size_t at = bank.EntryOffset(i) + 4 + entry.mName.size() + 1;
    for (const int32_t version : {999, 1007, 1201, 1200 ^ 0x40000000})
      damages.push_back(BankDamage::WriteInt32(what + std::to_string(version), at, version));
    damages.push_back(BankDamage::WriteInt32(what + "1102", at, 1102, true));
  }

  const size_t prefix = bank.mPrefix.size();
  const std::pair<const char*, size_t> cuts[] = {
    {"body missing", prefix},
    {"cut inside the first name length", prefix + 2},
    {"cut after the first entry", bank.EntryOffset(1)},
    {"cut inside a state", FirstStateMiddle(bank)},
    {"cut after 32 entries", bank.EntryOffset(32)},
    {"cut after 63 entries", bank.EntryOffset(63)},
    {"last byte missing", bank.EntryOffset(bank.mEntries.size()) - 1},
  };
  for (const auto& [what, size] : cuts)
    damages.push_back(BankDamage::CutAt(what, size));

  damages.push_back(BankDamage::Append("one zero byte past the end", {0}));
  BankImage last;
  last.mEntries.push_back(bank.mEntries.back());
  damages.push_back(BankDamage::Append("a 65th entry", last.Bytes()));
  return damages;
}
