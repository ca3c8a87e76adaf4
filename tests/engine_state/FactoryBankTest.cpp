// The factory bank compiled into the module: its file form, its programs, and that they
// read back exactly.

#include <set>

#include "StateTestSupport.h"
#include "kit/platform/Resources.h"

namespace {

// Bytes of one stored program state. Its first four bytes hold a version: 1102 in the factory bank
// and 1200 once stored again.
constexpr size_t kStateSize = 16757;

struct BankEntry
{
  std::string mName;
  bool mInitialized = false;
  std::vector<uint8_t> mState;
};

// The entries of a bank body.
std::vector<BankEntry> ReadBody(const std::vector<uint8_t>& body, size_t pos)
{
  // A body always holds 64 entries. Each is a little-endian 32-bit name length, the name bytes, a
  // one-byte initialized flag and, only when that flag is set, kStateSize state bytes. The check
  // after the loop fails if bytes remain past the last entry.
  std::vector<BankEntry> entries(64);
  for (BankEntry& entry : entries)
  {
    const auto length = static_cast<size_t>(LittleAt<int32_t>(body, pos));
    pos += 4;
    entry.mName.assign(body.begin() + static_cast<std::ptrdiff_t>(pos), body.begin() + static_cast<std::ptrdiff_t>(pos + length));
    pos += length;
    entry.mInitialized = body.at(pos++) != 0;
    if (entry.mInitialized)
    {
      entry.mState.assign(body.begin() + static_cast<std::ptrdiff_t>(pos),
                          body.begin() + static_cast<std::ptrdiff_t>(pos + kStateSize));
      pos += kStateSize;
    }
  }
  EXPECT_EQ(pos, body.size());
  return entries;
}

std::vector<uint8_t> FactoryBankBytes()
{
  const ResourceBytes bank = FindResource("PROGDATA", "PROGINIT");
  return std::vector<uint8_t>(bank.mData, bank.mData + bank.mSize);
}

} // namespace

TEST(FactoryBank, IsABankFileInChunkForm)
{
  const std::vector<uint8_t> bank = FactoryBankBytes();
  ExpectChunkBankHeaders(bank, 10102, 0);
  // A fatal failure inside the helper only ends the helper, so the test stops here itself before
  // reading the body from byte 168.
  ASSERT_FALSE(HasFatalFailure());

  const std::vector<BankEntry> entries = ReadBody(bank, 168);
  std::set<std::string> names;
  for (size_t i = 0; i < entries.size(); ++i)
  {
    SCOPED_TRACE(i);
    const BankEntry& entry = entries[i];
    ASSERT_TRUE(entry.mInitialized);
    EXPECT_EQ(LittleAt<int32_t>(entry.mState, 0), 1102);
    // The first 28 entries are the named programs, each distinct and at most 27 characters long,
    // and the other 36 are all named Init.
    if (i < 28)
    {
      EXPECT_FALSE(entry.mName.empty());
      EXPECT_LE(entry.mName.size(), 27u);
      EXPECT_NE(entry.mName, "Init");
      names.insert(entry.mName);
    }
    else
    {
      EXPECT_EQ(entry.mName, "Init");
    }
  }
  EXPECT_EQ(names.size(), 28u);
}

TEST(FactoryBank, AFreshObjectHoldsItExactly)
{
  const std::vector<BankEntry> factory = ReadBody(FactoryBankBytes(), 168);
  PlugPtr plug = MakeTestPlug();
  ByteChunk body;
  // SerializePresets writes only the body, so it is read from byte 0.
  ASSERT_TRUE(plug->SerializePresets(&body));
  const std::vector<BankEntry> loaded = ReadBody(Bytes(body), 0);
  for (size_t i = 0; i < factory.size(); ++i)
  {
    SCOPED_TRACE(factory[i].mName);
    EXPECT_EQ(loaded[i].mName, factory[i].mName);
    ASSERT_TRUE(loaded[i].mInitialized);
    // Stored again as a current chunk: only the version differs, every value is as made.
    EXPECT_EQ(LittleAt<int32_t>(loaded[i].mState, 0), 1200);
    EXPECT_TRUE(std::equal(loaded[i].mState.begin() + 4, loaded[i].mState.end(), factory[i].mState.begin() + 4));
  }
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 0);
  // After construction, program 0 is selected and the live state matches its stored entry.
  EXPECT_EQ(StateOf(*plug), loaded[0].mState);
}

TEST(FactoryBank, TheNamedProgramsDifferAndTheRestAreInit)
{
  const std::vector<BankEntry> factory = ReadBody(FactoryBankBytes(), 168);
  for (size_t i = 0; i < 28; ++i)
    for (size_t j = i + 1; j < 28; ++j)
      EXPECT_NE(factory[i].mState, factory[j].mState) << factory[i].mName << " / " << factory[j].mName;

  PlugPtr plug = MakeTestPlug();
  for (int i = 28; i < 64; ++i)
  {
    // Programs 28 to 63 hold every parameter at its default, and the bank auto-select flag is off.
    plug->ChangeProgram(i);
    for (int p = 0; p < kNumAllParams; ++p)
      ASSERT_EQ(plug->GetParam(p)->Value(), plug->GetParam(p)->GetDefault()) << "program " << i << ", parameter " << p;
    EXPECT_FALSE(plug->GetAutoSelectBank());
  }
}
