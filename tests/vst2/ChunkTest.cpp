// Host chunks: program and bank chunks move byte for byte between two effects, and a chunk
// that is not ours changes nothing.

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "VstTestSupport.h"

namespace {

constexpr int kHeaderSize = 8;
const std::string kName = "Edited";

std::vector<uint8_t> Bytes(const std::string& text)
{
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Moves a few values away from the defaults, the way a user edits.
void Edit(VstHostEffect& effect)
{
  effect.SetParameter(32, 0.3f);  // Tempo
  effect.SetParameter(35, 0.75f); // Swing
  effect.SetParameter(38, 0.5f);  // Mode
  std::string name = kName;
  // The name goes through a mutable buffer because the dispatcher takes a void pointer.
  effect.Dispatch(kEffSetProgramName, 0, 0, name.data());
}

// The state chunk's size inside a program chunk of an edited effect: header, state, name.
int StateSize(const std::vector<uint8_t>& programChunk)
{
  // Valid only when the chunk's name is kName. For example, 16775 bytes minus 8, 4 and 6 gives
  // 16757.
  return static_cast<int>(programChunk.size()) - kHeaderSize - 4 - static_cast<int>(kName.size());
}

} // namespace

TEST(VstChunks, ProgramChunkHasHeaderStateAndName)
{
  auto effect = StartGantrix();
  Edit(*effect);
  const std::vector<uint8_t> chunk = effect->GetChunk(false);
  const int stateSize = StateSize(chunk);
  ASSERT_EQ(stateSize, 16757); // version, 46 + 2048 values, the auto-select flag
  EXPECT_EQ(std::memcmp(chunk.data(), "tffp", 4), 0);
  int32_t nameLength = 0;
  // The four bytes after the state hold the name length, read in host byte order.
  std::memcpy(&nameLength, chunk.data() + kHeaderSize + stateSize, 4);
  EXPECT_EQ(nameLength, 6);
  EXPECT_EQ(std::string(chunk.end() - 6, chunk.end()), kName);
}

TEST(VstChunks, ProgramAndBankChunksRoundTripBetweenTwoEffects)
{
  for (bool bank : {false, true})
  {
    SCOPED_TRACE(bank ? "bank" : "program");
    auto source = StartGantrix();
    auto target = StartGantrix();
    Edit(*source);
    const std::vector<uint8_t> chunk = source->GetChunk(bank);
    ASSERT_FALSE(chunk.empty());
    // Since the target differs beforehand, a match after SetChunk shows the load took effect.
    EXPECT_NE(target->GetChunk(bank), chunk);

    ASSERT_EQ(target->SetChunk(chunk, bank), 1);
    EXPECT_EQ(target->GetChunk(bank), chunk);
    // After a bank load, the current program must match as well.
    EXPECT_EQ(target->GetChunk(false), source->GetChunk(false));
    // 46 parameters, as in the state-size note above.
    for (int i = 0; i < 46; ++i)
      EXPECT_EQ(target->GetParameter(i), source->GetParameter(i)) << "parameter " << i;
    EXPECT_EQ(target->GetString(kEffGetProgramName), "Edited");
  }
}

TEST(VstChunks, ProgramChunkWithoutHeaderOrNameLoads)
{
  auto source = StartGantrix();
  Edit(*source);
  std::vector<uint8_t> chunk = source->GetChunk(false);
  const int stateSize = StateSize(chunk);
  // Only the state: header and name field are dropped.
  const std::vector<uint8_t> state(chunk.begin() + kHeaderSize, chunk.begin() + kHeaderSize + stateSize);

  auto target = StartGantrix();
  ASSERT_EQ(target->SetChunk(state, false), 1);
  EXPECT_EQ(target->GetParameter(35), source->GetParameter(35));

  // A bank request with a bare state is read as a program.
  auto other = StartGantrix();
  ASSERT_EQ(other->SetChunk(state, true), 1);
  EXPECT_EQ(other->GetParameter(32), source->GetParameter(32));
}

TEST(VstChunks, ForeignShortOrGarbageChunksChangeNothing)
{
  auto source = StartGantrix();
  Edit(*source);
  const std::vector<uint8_t> program = source->GetChunk(false);
  const std::vector<uint8_t> bank = source->GetChunk(true);
  const int stateSize = StateSize(program);

  // A fixed seed keeps the noise the same on every run.
  std::mt19937 random(7);
  std::vector<uint8_t> noise(20000);
  for (uint8_t& byte : noise)
    byte = static_cast<uint8_t>(random());
  std::vector<uint8_t> longName = program;
  // Overwrites the first byte of the name length field.
  longName[kHeaderSize + stateSize] = 0xFF; // name length far past the end

  const struct
  {
    const char* what;
    std::vector<uint8_t> bytes;
    bool bank;
  } cases[] = {
    {"one byte", {0x01}, false},
    {"header only", std::vector<uint8_t>(program.begin(), program.begin() + kHeaderSize), false},
    {"half a state", std::vector<uint8_t>(program.begin(), program.begin() + kHeaderSize + stateSize / 2), false},
    {"state one byte short", std::vector<uint8_t>(program.begin(), program.begin() + kHeaderSize + stateSize - 1),
     false},
    {"name cut off", std::vector<uint8_t>(program.begin(), program.end() - 2), false},
    {"name length too long", longName, false},
    {"noise", noise, false},
    {"noise as bank", noise, true},
    {"another plug-in's text state", Bytes("<?xml version=\"1.0\"?><state gain=\"0.5\"/>"), false},
    {"another plug-in's bank", Bytes("CcnK\0\0\0\0FBChxxxxOTHRmore bytes of someone else"), true},
    {"half a bank", std::vector<uint8_t>(bank.begin(), bank.begin() + static_cast<long>(bank.size() / 2)), true},
  };

  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    auto effect = StartGantrix();
    // The effect is moved away from its defaults and onto program 3, so a chunk taken by mistake
    // shows up as a changed chunk or program.
    effect->SetParameter(35, 0.25f);
    effect->Dispatch(kEffSetProgram, 0, 3);
    const std::vector<uint8_t> programBefore = effect->GetChunk(false);
    const std::vector<uint8_t> bankBefore = effect->GetChunk(true);
    // A refused chunk answers 0.
    EXPECT_EQ(effect->SetChunk(c.bytes, c.bank), 0);
    EXPECT_EQ(effect->GetChunk(false), programBefore);
    EXPECT_EQ(effect->GetChunk(true), bankBefore);
    EXPECT_EQ(effect->Dispatch(kEffGetProgram), 3);
  }
}
