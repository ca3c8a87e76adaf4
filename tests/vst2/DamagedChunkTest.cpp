// Damaged host chunks never cost programs: a bank or program chunk with one field damaged
// is refused and changes nothing, or, where the damage means nothing, is taken intact.

#include <random>
#include <set>
#include <string>
#include <vector>

#include "VstTestSupport.h"
#include "support/BankImage.h"

namespace {

constexpr size_t kHeaderSize = 8;
// One of the programs ReferenceBank keeps stored, so the live program survives in the reference.
constexpr int kCurrentProgram = 9;

// Equal bytes, or where they first differ (chunks are too large to print).
testing::AssertionResult SameBytes(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected)
{
  if (actual == expected)
    return testing::AssertionSuccess();
  // For example, 10 bytes against 12 that agree on the first 10 reports 10 bytes instead of 12,
  // first difference at 10.
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
    ++at;
  return testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                     << ", first difference at " << at;
}

// The factory bank with what users' banks hold besides: programs never stored (most of
// them, which keeps the chunk small), an empty name and a name of the kit's full length.
BankImage ReferenceBank(VstHostEffect& effect)
{
  BankImage bank;
  EXPECT_TRUE(bank.Parse(effect.GetChunk(true), kHeaderSize));
  // These five keep their state; every other program is marked uninitialized and emptied.
  const std::set<size_t> stored = {0, 1, kCurrentProgram, 33, 63};
  for (size_t i = 0; i < bank.mEntries.size(); ++i)
  {
    if (stored.count(i))
      continue;
    bank.mEntries[i].mInitialized = 0;
    bank.mEntries[i].mState.clear();
  }
  // Entries 3 and 4 are not stored, so only their names carry these cases.
  bank.mEntries[3].SetName("");
  bank.mEntries[4].SetName(std::string(255, 'N'));
  return bank;
}

// Hands every damage of the sound chunk to an effect that holds it and checks that its
// programs and live state are as they were afterwards, whatever the answer was.
void ExpectRefusedOrTakenIntact(VstHostEffect& effect, const std::vector<uint8_t>& sound,
                                const std::vector<BankDamage>& damages, bool bank)
{
  // Captured once; after every case the effect must still hold exactly these bytes.
  const std::vector<uint8_t> programBefore = effect.GetChunk(false);
  const std::vector<uint8_t> bankBefore = effect.GetChunk(true);
  int refused = 0;
  int takenIntact = 0;
  for (const BankDamage& damage : damages)
  {
    SCOPED_TRACE(damage.mWhat);
    const VstIntPtr result = effect.SetChunk(damage.Apply(sound), bank);
    // Damage flagged as meaningless must be taken (1); any other damage must be refused (0).
    EXPECT_EQ(result, damage.mMeaningless ? 1 : 0);
    (result == 1 ? takenIntact : refused) += 1;
    const testing::AssertionResult sameBank = SameBytes(effect.GetChunk(true), bankBefore);
    EXPECT_TRUE(sameBank);
    EXPECT_TRUE(SameBytes(effect.GetChunk(false), programBefore));
    EXPECT_EQ(effect.Dispatch(kEffGetProgram), kCurrentProgram);
    // Restores the bank so that one failed case does not carry over into the next.
    if (!sameBank)
      effect.SetChunk(bankBefore, true); // so that the next case starts from the reference
  }
  testing::Test::RecordProperty(bank ? "bank chunks refused" : "program chunks refused", refused);
  testing::Test::RecordProperty(bank ? "bank chunks taken intact" : "program chunks taken intact", takenIntact);
}

} // namespace

TEST(VstDamagedChunks, OneFlippedBitInAFreshBankCostsNothing)
{
  auto effect = StartGantrix();
  const std::vector<uint8_t> fresh = effect->GetChunk(true);
  ASSERT_EQ(fresh.size(), 1073469u);
  std::vector<uint8_t> damaged = fresh;
  // On a little-endian host, byte 33566 is the second-lowest byte of the name length at 33565, so
  // flipping bit 6 adds 16384: 12 + 16384 = 16396, where 12 is the length of the name that
  // follows.
  damaged[33566] ^= 1 << 6;
  int32_t nameLength = 0;
  std::memcpy(&nameLength, damaged.data() + 33565, sizeof nameLength);
  ASSERT_EQ(nameLength, 16396); // program 2's name ("Deep Dub Sub") runs far into its state

  // Refused, with the bank unchanged byte for byte and program 2 keeping its name.
  EXPECT_EQ(effect->SetChunk(damaged, true), 0);
  EXPECT_TRUE(SameBytes(effect->GetChunk(true), fresh));
  EXPECT_EQ(effect->GetString(kEffGetProgramNameIndexed, 2), "Deep Dub Sub");
}

TEST(VstDamagedChunks, ABankChunkWithOneFieldDamagedIsRefusedOrTakenIntact)
{
  auto effect = StartGantrix();
  // Selected before the reference is built, so the reference matches the live program.
  effect->Dispatch(kEffSetProgram, 0, kCurrentProgram);
  const BankImage bank = ReferenceBank(*effect);
  const std::vector<uint8_t> reference = bank.Bytes();
  // The reference must be taken and read back intact, or the later comparisons would prove
  // nothing.
  ASSERT_EQ(effect->SetChunk(reference, true), 1);
  ASSERT_TRUE(SameBytes(effect->GetChunk(true), reference));

  std::vector<BankDamage> damages = DamagedBodies(bank, {}, {0, 1, kCurrentProgram, 33, 63});
  // Flips bit 0x40 of the first magic byte.
  damages.push_back(BankDamage::Write("header: magic", 0, {static_cast<uint8_t>(reference[0] ^ 0x40)}));
  damages.push_back(BankDamage::WriteInt32("header: version 0", 4, 0));
  damages.push_back(BankDamage::WriteInt32("header: version 0xFFFF", 4, 0xFFFF));
  damages.push_back(BankDamage::WriteInt32("header: version 0x10001", 4, 0x10001, true));
  damages.push_back(BankDamage::Erase("header: missing", 0, kHeaderSize));
  ExpectRefusedOrTakenIntact(*effect, reference, damages, true);
}

TEST(VstDamagedChunks, AProgramChunkWithOneFieldDamagedIsRefusedOrTakenIntact)
{
  auto effect = StartGantrix();
  effect->Dispatch(kEffSetProgram, 0, kCurrentProgram);
  effect->SetParameter(32, 0.3f);
  std::string name = "Edited";
  effect->Dispatch(kEffSetProgramName, 0, 0, name.data());
  const std::vector<uint8_t> program = effect->GetChunk(false);
  // The name length field follows the header and the fixed-size state.
  const size_t nameAt = kHeaderSize + BankImageLayout::kStateSize;
  ASSERT_EQ(program.size(), nameAt + 4 + name.size());
  // Builds a name field: a four-byte length in host byte order, then the text.
  auto nameField = [](const std::string& text) {
    const int32_t length = static_cast<int32_t>(text.size());
    std::vector<uint8_t> bytes(sizeof length);
    std::memcpy(bytes.data(), &length, sizeof length);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
  };
  auto withName = [&](const char* what, const std::string& text) {
    // Replaces everything from the name length to the end with a new name field.
    return BankDamage{what, nameAt, BankDamage::kEnd, nameField(text)};
  };
  // With "Edited" this is 6, so the cases below write 5, 7, 16390, -1, 6 with the sign bit set,
  // and a huge value.
  const int32_t length = static_cast<int32_t>(name.size());

  const std::vector<BankDamage> damages = {
    BankDamage::Write("header: magic", 0, {static_cast<uint8_t>(program[0] ^ 0x40)}),
    BankDamage::WriteInt32("header: version 0", 4, 0, true),
    BankDamage::WriteInt32("header: version 0x10001", 4, 0x10001, true),
    BankDamage::Erase("header: missing", 0, kHeaderSize, true),
    BankDamage::WriteInt32("state version 999", kHeaderSize, 999),
    BankDamage::WriteInt32("state version 1007", kHeaderSize, 1007),
    BankDamage::WriteInt32("state version 1201", kHeaderSize, 1201),
    BankDamage::WriteInt32("state version 1102", kHeaderSize, 1102, true),
    BankDamage::WriteInt32("name length - 1", nameAt, length - 1),
    BankDamage::WriteInt32("name length + 1", nameAt, length + 1),
    BankDamage::WriteInt32("name length + 16384", nameAt, length + 16384),
    BankDamage::WriteInt32("name length -1", nameAt, -1),
    BankDamage::WriteInt32("name length with its sign bit", nameAt, length | INT32_MIN),
    BankDamage::WriteInt32("name length huge", nameAt, 0x7FFFFFF0),
    withName("name over the kit's limit", std::string(256, 'N')),
    withName("name with a zero byte", std::string("Edi\0ed", 6)),
    BankDamage::CutAt("name missing", nameAt, true),
    BankDamage::CutAt("cut inside the name length", nameAt + 2),
    BankDamage::CutAt("cut inside the name", program.size() - 1),
    BankDamage::CutAt("cut inside the state", nameAt - 1),
    BankDamage::Append("one zero byte past the end", {0}),
    BankDamage::Append("a second name", nameField(name)),
  };
  ExpectRefusedOrTakenIntact(*effect, program, damages, false);
}

TEST(VstDamagedChunks, RandomBytesAreNeitherAProgramNorABank)
{
  auto effect = StartGantrix();
  effect->SetParameter(35, 0.25f);
  const std::vector<uint8_t> programBefore = effect->GetChunk(false);
  const std::vector<uint8_t> bankBefore = effect->GetChunk(true);

  std::mt19937 random(2094);
  const size_t stateSize = BankImageLayout::kStateSize;
  // Around the sizes of a bare state and of a program chunk, without and with a name of
  // 12 characters (4 + 12 bytes).
  const size_t sizes[] = {3, 8, 64, stateSize - 1, stateSize, stateSize + 1, stateSize + 16,
                          kHeaderSize + stateSize, kHeaderSize + stateSize + 16, 40000};
  for (const size_t size : sizes)
    for (int round = 0; round < 20; ++round)
      for (const bool withHeader : {false, true})
      {
        std::vector<uint8_t> bytes(size);
        for (uint8_t& byte : bytes)
          byte = static_cast<uint8_t>(random());
        // Sizes under 8 get no header; larger sizes get it over their first 8 bytes.
        if (withHeader && size >= kHeaderSize)
        {
          const int32_t header[] = {0x70666674, 0x00010000};
          std::memcpy(bytes.data(), header, sizeof header);
        }
        // Every buffer must be refused both as a program and as a bank. ASSERT stops at the first
        // one taken, because it would already have changed the state.
        ASSERT_EQ(effect->SetChunk(bytes, false), 0) << size << " bytes, round " << round;
        ASSERT_EQ(effect->SetChunk(bytes, true), 0) << size << " bytes, round " << round;
      }
  // After 400 buffers (10 sizes, 20 rounds, with and without header), each tried twice, both
  // chunks must be unchanged.
  EXPECT_TRUE(SameBytes(effect->GetChunk(false), programBefore));
  EXPECT_TRUE(SameBytes(effect->GetChunk(true), bankBefore));
}
