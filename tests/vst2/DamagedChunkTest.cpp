// Damaged host chunks never cost programs: a bank or program chunk with one field damaged
// is refused and changes nothing, or, where the damage means nothing, is taken intact.

#include <random>
#include <string>
#include <vector>

#include "VstTestSupport.h"
#include "support/BankImage.h"

namespace {

constexpr size_t kHeaderSize = 8;
constexpr int kCurrentProgram = 9;

// Equal bytes, or where they first differ (chunks are too large to print).
testing::AssertionResult SameBytes(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected)
{
  if (actual == expected)
    return testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
    ++at;
  return testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                     << ", first difference at " << at;
}

std::vector<uint8_t> WithLittleInt32(std::vector<uint8_t> bytes, size_t offset, int32_t value)
{
  if (offset + sizeof value <= bytes.size())
    std::memcpy(&bytes[offset], &value, sizeof value);
  return bytes;
}

// The factory bank with what users' banks hold besides: programs never stored, an empty
// name and a name of the kit's full length.
BankImage ReferenceBank(VstHostEffect& effect)
{
  BankImage bank;
  EXPECT_TRUE(bank.Parse(effect.GetChunk(true), kHeaderSize));
  for (size_t i = 7; i < bank.mEntries.size(); i += 8)
  {
    bank.mEntries[i].mInitialized = 0;
    bank.mEntries[i].mState.clear();
  }
  bank.mEntries[3].SetName("");
  bank.mEntries[4].SetName(std::string(255, 'N'));
  return bank;
}

// Hands every damaged chunk to an effect that holds the reference and checks that its
// programs and live state are the reference's afterwards, whatever the answer was.
void ExpectRefusedOrTakenIntact(VstHostEffect& effect, const std::vector<BankDamage>& damages, bool bank)
{
  const std::vector<uint8_t> programBefore = effect.GetChunk(false);
  const std::vector<uint8_t> bankBefore = effect.GetChunk(true);
  int refused = 0;
  int takenIntact = 0;
  for (const BankDamage& damage : damages)
  {
    SCOPED_TRACE(damage.mWhat);
    const VstIntPtr result = effect.SetChunk(damage.mBytes, bank);
    EXPECT_EQ(result, damage.mMeaningless ? 1 : 0);
    (result == 1 ? takenIntact : refused) += 1;
    const testing::AssertionResult sameBank = SameBytes(effect.GetChunk(true), bankBefore);
    EXPECT_TRUE(sameBank);
    EXPECT_TRUE(SameBytes(effect.GetChunk(false), programBefore));
    EXPECT_EQ(effect.Dispatch(kEffGetProgram), kCurrentProgram);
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
  damaged[33566] ^= 1 << 6;
  int32_t nameLength = 0;
  std::memcpy(&nameLength, damaged.data() + 33565, sizeof nameLength);
  ASSERT_EQ(nameLength, 16396); // program 2's name ("Deep Dub Sub") runs far into its state

  EXPECT_EQ(effect->SetChunk(damaged, true), 0);
  EXPECT_TRUE(SameBytes(effect->GetChunk(true), fresh));
  EXPECT_EQ(effect->GetString(kEffGetProgramNameIndexed, 2), "Deep Dub Sub");
}

TEST(VstDamagedChunks, ABankChunkWithOneFieldDamagedIsRefusedOrTakenIntact)
{
  auto effect = StartGantrix();
  effect->Dispatch(kEffSetProgram, 0, kCurrentProgram);
  const BankImage bank = ReferenceBank(*effect);
  const std::vector<uint8_t> reference = bank.Bytes();
  ASSERT_EQ(effect->SetChunk(reference, true), 1);
  ASSERT_TRUE(SameBytes(effect->GetChunk(true), reference));

  std::vector<BankDamage> damages = DamagedBodies(bank, {}, {0, 1, kCurrentProgram, 62, 63});
  std::vector<uint8_t> magic = reference;
  magic[0] ^= 1 << 6;
  damages.push_back({"header: magic", magic});
  damages.push_back({"header: version 0", WithLittleInt32(reference, 4, 0)});
  damages.push_back({"header: version 0xFFFF", WithLittleInt32(reference, 4, 0xFFFF)});
  damages.push_back({"header: version 0x10001", WithLittleInt32(reference, 4, 0x10001), true});
  damages.push_back({"header: missing", std::vector<uint8_t>(reference.begin() + kHeaderSize, reference.end())});
  ExpectRefusedOrTakenIntact(*effect, damages, true);
}

TEST(VstDamagedChunks, AProgramChunkWithOneFieldDamagedIsRefusedOrTakenIntact)
{
  auto effect = StartGantrix();
  effect->Dispatch(kEffSetProgram, 0, kCurrentProgram);
  effect->SetParameter(32, 0.3f);
  std::string name = "Edited";
  effect->Dispatch(kEffSetProgramName, 0, 0, name.data());
  const std::vector<uint8_t> program = effect->GetChunk(false);
  const size_t nameAt = kHeaderSize + BankImageLayout::kStateSize;
  ASSERT_EQ(program.size(), nameAt + 4 + name.size());
  auto withName = [&](const std::string& text) {
    std::vector<uint8_t> bytes(program.begin(), program.begin() + static_cast<std::ptrdiff_t>(nameAt));
    const int32_t length = static_cast<int32_t>(text.size());
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&length), reinterpret_cast<const uint8_t*>(&length) + 4);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
  };
  auto cut = [&](size_t size) {
    return std::vector<uint8_t>(program.begin(), program.begin() + static_cast<std::ptrdiff_t>(size));
  };
  std::vector<uint8_t> magic = program;
  magic[0] ^= 1 << 6;
  std::vector<uint8_t> oneMore = program;
  oneMore.push_back(0);
  std::vector<uint8_t> twoNames = program;
  twoNames.insert(twoNames.end(), program.begin() + static_cast<std::ptrdiff_t>(nameAt), program.end());
  const int32_t length = static_cast<int32_t>(name.size());

  const std::vector<BankDamage> damages = {
    {"header: magic", magic},
    {"header: version 0", WithLittleInt32(program, 4, 0), true},
    {"header: version 0x10001", WithLittleInt32(program, 4, 0x10001), true},
    {"header: missing", std::vector<uint8_t>(program.begin() + kHeaderSize, program.end()), true},
    {"state version 999", WithLittleInt32(program, kHeaderSize, 999)},
    {"state version 1007", WithLittleInt32(program, kHeaderSize, 1007)},
    {"state version 1201", WithLittleInt32(program, kHeaderSize, 1201)},
    {"state version 1102", WithLittleInt32(program, kHeaderSize, 1102), true},
    {"name length - 1", WithLittleInt32(program, nameAt, length - 1)},
    {"name length + 1", WithLittleInt32(program, nameAt, length + 1)},
    {"name length + 16384", WithLittleInt32(program, nameAt, length + 16384)},
    {"name length -1", WithLittleInt32(program, nameAt, -1)},
    {"name length with its sign bit", WithLittleInt32(program, nameAt, length | INT32_MIN)},
    {"name length huge", WithLittleInt32(program, nameAt, 0x7FFFFFF0)},
    {"name over the kit's limit", withName(std::string(256, 'N'))},
    {"name with a zero byte", withName(std::string("Edi\0ed", 6))},
    {"name missing", cut(nameAt), true},
    {"cut inside the name length", cut(nameAt + 2)},
    {"cut inside the name", cut(program.size() - 1)},
    {"cut inside the state", cut(nameAt - 1)},
    {"one zero byte past the end", oneMore},
    {"a second name", twoNames},
  };
  ExpectRefusedOrTakenIntact(*effect, damages, false);
}

TEST(VstDamagedChunks, RandomBytesAreNeitherAProgramNorABank)
{
  auto effect = StartGantrix();
  effect->SetParameter(35, 0.25f);
  const std::vector<uint8_t> programBefore = effect->GetChunk(false);
  const std::vector<uint8_t> bankBefore = effect->GetChunk(true);

  std::mt19937 random(2094);
  const size_t stateSize = BankImageLayout::kStateSize;
  const size_t sizes[] = {3, 8, 64, stateSize - 1, stateSize, stateSize + 1, stateSize + 4 + 12, kHeaderSize + stateSize,
                          kHeaderSize + stateSize + 4 + 12, 40000};
  for (const size_t size : sizes)
    for (int round = 0; round < 20; ++round)
      for (const bool withHeader : {false, true})
      {
        std::vector<uint8_t> bytes(size);
        for (uint8_t& byte : bytes)
          byte = static_cast<uint8_t>(random());
        if (withHeader && size >= kHeaderSize)
        {
          bytes = WithLittleInt32(bytes, 0, 0x70666674);
          bytes = WithLittleInt32(bytes, 4, 0x00010000);
        }
        ASSERT_EQ(effect->SetChunk(bytes, false), 0) << size << " bytes, round " << round;
        ASSERT_EQ(effect->SetChunk(bytes, true), 0) << size << " bytes, round " << round;
      }
  EXPECT_TRUE(SameBytes(effect->GetChunk(false), programBefore));
  EXPECT_TRUE(SameBytes(effect->GetChunk(true), bankBefore));
}
