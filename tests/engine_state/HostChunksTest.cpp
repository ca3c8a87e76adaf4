// The chunks a VST2 host keeps: the current program with its name, or the whole bank.

#include "StateTestSupport.h"

// A program chunk starts with the little-endian tag 0x70666674 and a second 32-bit field, then
// holds the 16757-byte state from offset 8 and a 32-bit name length at 8 + 16757 = 16765.
TEST(HostChunks, AProgramChunkCarriesTheStateAndTheName)
{
  PlugPtr source = MakeTestPlug();
  source->ChangeProgram(8);
  source->GetParam(kStepControlB + 77)->Set(99.0);
  ByteChunk chunk;
  ASSERT_TRUE(source->SerializeHostChunk(&chunk, false));
  const std::vector<uint8_t> bytes = Bytes(chunk);
  EXPECT_EQ(LittleAt<int32_t>(bytes, 0), 0x70666674);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.begin() + 8 + 16757), StateOf(*source));
  const std::string name = source->GetPresetName(8);
  // The name's length sits right after the state, so a reader finds it at 16765 without any size
  // field in front of the state.
  EXPECT_EQ(LittleAt<int32_t>(bytes, 8 + 16757), static_cast<int32_t>(name.size()));

  PlugPtr target = MakeTestPlug();
  target->ChangeProgram(2);
  // The chunk goes into the target's current program: state and name land in program 2, and the
  // current index stays 2 instead of following the source's 8.
  ASSERT_TRUE(target->UnserializeHostChunk(&chunk, false));
  EXPECT_EQ(StateOf(*target), StateOf(*source));
  EXPECT_EQ(target->GetPresetName(2), name);
  EXPECT_EQ(target->GetCurrentPresetIdx(), 2);

  // Without the name the program keeps its own.
  std::vector<uint8_t> unnamed(bytes.begin(), bytes.begin() + 8 + 16757);
  // Only the 8-byte header and the state remain, so the chunk ends where the name length would
  // start.
  ByteChunk unnamedChunk = Chunk(unnamed);
  target->ModifyCurrentPreset("Kept");
  ASSERT_TRUE(target->UnserializeHostChunk(&unnamedChunk, false));
  EXPECT_STREQ(target->GetPresetName(2), "Kept");
}

TEST(HostChunks, ABankChunkCarriesEveryProgram)
{
  PlugPtr source = MakeTestPlug();
  source->ChangeProgram(30);
  source->GetParam(kTempo)->Set(150.0); // the live edit is stored into program 30 first
  ByteChunk chunk;
  ASSERT_TRUE(source->SerializeHostChunk(&chunk, true));

  PlugPtr target = MakeTestPlug();
  target->ChangeProgram(30);
  // Both plug-ins have program 30 current, so after the bank load the whole snapshot, the live
  // parameters included, must match the source.
  ASSERT_TRUE(target->UnserializeHostChunk(&chunk, true));
  EXPECT_EQ(Snapshot(*target), Snapshot(*source));
  EXPECT_EQ(target->GetParam(kTempo)->Value(), 150.0);

  // Asked for a bank, a chunk without the header is read as a program.
  const std::vector<uint8_t> state = StateOf(*source);
  // The bare state lacks the 8-byte header, so with the bank flag set it is applied only to the
  // current program 4.
  ByteChunk bare = Chunk(state);
  target->ChangeProgram(4);
  ASSERT_TRUE(target->UnserializeHostChunk(&bare, true));
  EXPECT_EQ(StateOf(*target), state);
}

TEST(HostChunks, DamagedChunksChangeNothing)
{
  PlugPtr plug = MakeTestPlug();
  ByteChunk program;
  ASSERT_TRUE(plug->SerializeHostChunk(&program, false));
  ByteChunk bank;
  ASSERT_TRUE(plug->SerializeHostChunk(&bank, true));
  const std::vector<uint8_t> programBytes = Bytes(program);
  const std::vector<uint8_t> bankBytes = Bytes(bank);
  plug->ChangeProgram(9);
  plug->GetParam(kStepPitch)->Set(11.0);

  struct Case
  {
    const char* mWhat;
    std::vector<uint8_t> mBytes;
    bool mBank;
  };
  // Each case stops short of a complete chunk: the header's 8 bytes, 9000 bytes (inside the
  // 16757-byte state), the name one byte short, or a bank missing its last byte.
  const Case cases[] = {
    {"empty", {}, false},
    {"header only", std::vector<uint8_t>(programBytes.begin(), programBytes.begin() + 8), false},
    {"state cut short", std::vector<uint8_t>(programBytes.begin(), programBytes.begin() + 9000), false},
    {"name cut short", std::vector<uint8_t>(programBytes.begin(), programBytes.end() - 1), false},
    {"bank body cut short", std::vector<uint8_t>(bankBytes.begin(), bankBytes.end() - 1), true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mWhat);
    const PlugSnapshot before = Snapshot(*plug);
    ByteChunk chunk = Chunk(c.mBytes);
    // The load must report failure and leave the snapshot, including the live edit to program 9,
    // exactly as it was.
    EXPECT_FALSE(plug->UnserializeHostChunk(&chunk, c.mBank));
    EXPECT_EQ(Snapshot(*plug), before);
  }
}
