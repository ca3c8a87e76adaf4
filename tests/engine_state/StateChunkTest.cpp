// The state chunk: its bytes, exact round trips, older versions and damaged chunks.

#include <cmath>
#include <limits>
#include <random>

#include "StateTestSupport.h"

namespace {

// 16757 is made of 4 bytes of version, 46 host-visible doubles (368 bytes), 2048 step doubles
// (16384 bytes) and one auto-select byte.
constexpr size_t kChunkSize = 16757;
constexpr size_t kStepValuesOffset = 4 + 46 * 8;
// This is offset 16756, the chunk's last byte, right after the final step value.
constexpr size_t kAutoSelectOffset = kStepValuesOffset + 2048 * 8;

// Every parameter at a random value of its range (whole numbers where the kind wants them).
void SetRandomState(Gantrix& plug, std::mt19937& random)
{
  // Double parameters draw uniformly from their range. The others draw a whole number from min to
  // max inclusive, so they stay on valid values.
  for (int i = 0; i < kNumAllParams; ++i)
  {
    IParam* param = plug.GetParam(i);
    if (param->Type() == IParam::kTypeDouble)
    {
      std::uniform_real_distribution<double> value(param->GetMin(), param->GetMax());
      param->Set(value(random));
    }
    else
    {
      std::uniform_int_distribution<int> value(static_cast<int>(param->GetMin()), static_cast<int>(param->GetMax()));
      param->Set(value(random));
    }
  }
  // The auto-select flag is not a parameter, so it is randomised separately.
  plug.SetAutoSelectBank(random() % 2 == 1);
}

// A state chunk of the given version with every value at the parameter's default.
std::vector<uint8_t> DefaultChunk(Gantrix& plug, int32_t version, bool withAutoSelect, uint8_t autoSelect)
{
  ByteBuilder chunk;
  // The layout is an int32 version, each parameter's default as a little-endian double, then the
  // optional flag byte. Only the version and the trailing byte vary between cases.
  chunk.Little(version);
  for (int i = 0; i < kNumAllParams; ++i)
    chunk.Little(plug.GetParam(i)->GetDefault());
  if (withAutoSelect)
    chunk.Little(autoSelect);
  return chunk.mBytes;
}

} // namespace

TEST(StateChunk, ValuesStandAtTheirFixedOffsets)
{
  PlugPtr plug = MakeTestPlug();
  plug->GetParam(kSynthVolume)->Set(1.0);
  plug->GetParam(kTempo)->Set(133.0);
  plug->GetParam(kControlB)->Set(136.0);
  plug->GetParam(kStepPitch)->Set(-7.0);
  plug->GetParam(kStepMute + 255)->Set(1.0);
  plug->SetAutoSelectBank(true);

  const std::vector<uint8_t> chunk = StateOf(*plug);
  ASSERT_EQ(chunk.size(), kChunkSize);
  // The first four bytes are the version field, written little-endian.
  EXPECT_EQ(std::vector<uint8_t>(chunk.begin(), chunk.begin() + 4), (std::vector<uint8_t>{0xB0, 0x04, 0x00, 0x00}));
  // A value sits at offset 4 + 8 × index, so 12 is parameter 1, 260 is parameter 32 and 364 is
  // parameter 45, the last of the 46 host-visible ones.
  EXPECT_EQ(LittleAt<double>(chunk, 12), 1.0);   // "S: Volume"
  EXPECT_EQ(LittleAt<double>(chunk, 260), 133.0); // "Tempo"
  EXPECT_EQ(LittleAt<double>(chunk, 364), 136.0); // "Control B", the last host-visible one
  EXPECT_EQ(LittleAt<double>(chunk, kStepValuesOffset), -7.0);                  // Pitch 1
  EXPECT_EQ(LittleAt<double>(chunk, kAutoSelectOffset - 8), 1.0);               // Mute 256
  EXPECT_EQ(chunk[kAutoSelectOffset], 1);
  EXPECT_EQ(plug->GetStateVersion(), 1200);
}

TEST(StateChunk, RandomStatesRoundTripBitForBit)
{
  // A fixed seed makes a failing round repeat on every run.
  std::mt19937 random(20240613);
  PlugPtr source = MakeTestPlug();
  PlugPtr target = MakeTestPlug();
  for (int round = 0; round < 5; ++round)
  {
    SetRandomState(*source, random);
    const std::vector<uint8_t> written = StateOf(*source);
    ByteChunk chunk = Chunk(written);
    // The read returns the number of bytes consumed, which must be the whole chunk.
    ASSERT_EQ(target->UnserializeState(&chunk, 0), static_cast<int>(kChunkSize));
    for (int i = 0; i < kNumAllParams; ++i)
      ASSERT_EQ(target->GetParam(i)->Value(), source->GetParam(i)->Value()) << i;
    EXPECT_EQ(target->GetAutoSelectBank(), source->GetAutoSelectBank());
    // Writing the target again must reproduce the source's bytes exactly.
    EXPECT_EQ(StateOf(*target), written);
  }
}

TEST(StateChunk, OlderVersionsReadAsTheyWereWritten)
{
  struct Case
  {
    int32_t mVersion;
    bool mHasLastByte;
    bool mExpectedAutoSelect;
  };
  // Versions 1102 and 1008 carry the trailing byte and take the flag from it. Versions 1007 and
  // 1000 have no byte, and the flag reads false although it was set true before reading.
  const Case cases[] = {{1102, true, true}, {1008, true, true}, {1007, false, false}, {1000, false, false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mVersion);
    PlugPtr plug = MakeTestPlug();
    plug->SetAutoSelectBank(true);
    std::vector<uint8_t> bytes = DefaultChunk(*plug, c.mVersion, c.mHasLastByte, 1);
    ByteChunk chunk = Chunk(bytes);
    EXPECT_EQ(plug->UnserializeState(&chunk, 0), static_cast<int>(bytes.size()));
    EXPECT_EQ(plug->GetStateVersion(), c.mVersion);
    EXPECT_EQ(plug->GetAutoSelectBank(), c.mExpectedAutoSelect);
    EXPECT_EQ(plug->GetParam(kTempo)->Value(), 120.0);
    // The next write is a current chunk again.
    EXPECT_EQ(StateOf(*plug).size(), kChunkSize);
    EXPECT_EQ(plug->GetStateVersion(), 1200);
  }
}

TEST(StateChunk, ReadingClampsValuesIntoTheirRanges)
{
  PlugPtr plug = MakeTestPlug();
  std::vector<uint8_t> bytes = DefaultChunk(*plug, 1200, true, 0);
  const double tooHigh = 200.0;
  const double tooLow = -std::numeric_limits<double>::infinity();
  // Offset 4 + 8 × index reaches a host-visible value or, for kStepVelocity and kStepGate, the
  // first step of that row.
  SetLittleAt(bytes, 4 + 8 * kMidiChannel, tooHigh);
  SetLittleAt(bytes, 4 + 8 * kStepVelocity, tooHigh);
  SetLittleAt(bytes, 4 + 8 * kStepGate, tooLow);
  ByteChunk chunk = Chunk(bytes);
  ASSERT_GT(plug->UnserializeState(&chunk, 0), 0);
  // 200 clamps to the channel's top of 16 and the velocity's top of 127, and minus infinity clamps
  // to the gate's floor of 0.
  EXPECT_EQ(plug->GetParam(kMidiChannel)->Value(), 16.0);
  EXPECT_EQ(plug->GetParam(kStepVelocity)->Value(), 127.0);
  EXPECT_EQ(plug->GetParam(kStepGate)->Value(), 0.0);
}

TEST(StateChunk, AShortOrCorruptChunkChangesNothing)
{
  PlugPtr plug = MakeTestPlug();
  std::vector<uint8_t> good = DefaultChunk(*plug, 1200, true, 1);
  std::vector<uint8_t> notANumber = good;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // This is step value 700 of 2048, inside the step block.
  SetLittleAt(notANumber, kStepValuesOffset + 8 * 700, nan);
  std::vector<uint8_t> hostNotANumber = good;
  SetLittleAt(hostNotANumber, 4 + 8 * kTempo, nan);
  std::vector<uint8_t> tooOld = good;
  // 999 is one below the oldest version read above (1000), and 1201 is one above the current 1200.
  SetLittleAt<int32_t>(tooOld, 0, 999);
  std::vector<uint8_t> tooNew = good;
  SetLittleAt<int32_t>(tooNew, 0, 1201);

  const std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged = {
    {"empty", {}},
    {"version only", std::vector<uint8_t>(good.begin(), good.begin() + 4)},
    {"ends inside the host-visible values", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
    {"ends inside the step values", std::vector<uint8_t>(good.begin(), good.begin() + 9000)},
    {"the last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
    {"a step value that is not a number", notANumber},
    {"a host-visible value that is not a number", hostNotANumber},
    {"a version before the first release", tooOld},
    {"a version after this one", tooNew},
  };
  for (const auto& [what, bytes] : damaged)
  {
    SCOPED_TRACE(what);
    const PlugSnapshot before = Snapshot(*plug);
    ByteChunk chunk = Chunk(bytes);
    // Each damaged chunk must return -1 and leave the state, programs, current index and version
    // exactly as they were.
    EXPECT_EQ(plug->UnserializeState(&chunk, 0), -1);
    EXPECT_EQ(Snapshot(*plug), before);
  }
}
