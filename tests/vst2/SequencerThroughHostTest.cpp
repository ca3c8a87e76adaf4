// The sequencer as a host hears it: sample-exact notes through the library at any block
// size and precision, and "Sync" following the host's transport, tempo and loops.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "VstTestSupport.h"
#include "support/StepTimingCases.h"

namespace {

using Samples = std::vector<long long>;

constexpr int kSync = 33;
constexpr int kSwing = 35;
constexpr int kNoteToPlay = 39;
constexpr int kInitProgram = 63; // an "Init" program: every setting at its default

bool IsNoteOn(const VstReceivedMidi& midi)
{
  return (midi.mStatus & 0xF0) == 0x90 && midi.mData2 > 0;
}

bool IsNoteOff(const VstReceivedMidi& midi)
{
  return (midi.mStatus & 0xF0) == 0x80 || ((midi.mStatus & 0xF0) == 0x90 && midi.mData2 == 0);
}

bool IsAllNotesOff(const VstReceivedMidi& midi)
{
  return (midi.mStatus & 0xF0) == 0xB0 && midi.mData1 == 123;
}

Samples NoteOnSamples(const VstHostEffect& effect, long long from = 0)
{
  Samples samples;
  for (const VstReceivedMidi& midi : effect.Received())
    if (IsNoteOn(midi))
      samples.push_back(midi.mSamplePos - from);
  return samples;
}

// The note-offs of the step notes: those after the first note-on (a start silences every
// note first).
Samples StepNoteOffSamples(const VstHostEffect& effect, long long from)
{
  Samples samples;
  bool started = false;
  for (const VstReceivedMidi& midi : effect.Received())
  {
    started = started || IsNoteOn(midi);
    if (started && IsNoteOff(midi))
      samples.push_back(midi.mSamplePos - from);
  }
  return samples;
}

// With "Sync" the clock stands at samples-per-beat x the host's position in quarter notes:
// a position that lands a rounding error below a whole sample moves a boundary by one.
void ExpectWithinOneSample(const Samples& actual, const Samples& expected)
{
  ASSERT_EQ(actual.size(), expected.size()) << testing::PrintToString(actual);
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_LE(std::abs(actual[i] - expected[i]), 1) << "note " << i << " of " << testing::PrintToString(actual);
}

Samples Intervals(const Samples& samples)
{
  Samples intervals;
  for (size_t i = 1; i < samples.size(); ++i)
    intervals.push_back(samples[i] - samples[i - 1]);
  return intervals;
}

// An effect at 44100 Hz in an "Init" program, resumed, with the given block size.
std::unique_ptr<VstHostEffect> StartInInitProgram(int blockSize)
{
  auto effect = StartGantrix(44100.0, blockSize);
  effect->Dispatch(kEffSetProgram, 0, kInitProgram);
  return effect;
}

} // namespace

class SequencerThroughHost : public testing::TestWithParam<std::tuple<int, bool>>
{
};

// Playback starts from a note ("Note->Play") sent at offset 0 of the first block, so the
// engine starts exactly where the in-process timing tests start it.
TEST_P(SequencerThroughHost, NotesLandOnTheSameSamplesAsInProcess)
{
  const auto [blockSize, doublePrecision] = GetParam();
  for (const StepTimingCases::Case& timing : StepTimingCases::kCases)
  {
    SCOPED_TRACE(testing::Message() << "swing " << timing.mNormalizedSwing);
    auto effect = StartInInitProgram(blockSize);
    effect->SetParameter(kSwing, timing.mNormalizedSwing);
    effect->SetParameter(kNoteToPlay, 1.0f);
    const long long start = effect->SamplePos();
    effect->QueueMidi(0, 0x90, 48, 100);
    effect->Run(StepTimingCases::kRunLength, blockSize, doublePrecision);
    EXPECT_EQ(NoteOnSamples(*effect, start), timing.mNoteOns);
    EXPECT_EQ(StepNoteOffSamples(*effect, start), timing.mNoteOffs);
    for (const VstReceivedMidi& midi : effect->Received())
    {
      ASSERT_GE(midi.mOffset, 0);
      ASSERT_LT(midi.mOffset, blockSize);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BlockSizesAndPrecisions, SequencerThroughHost,
                         testing::ValuesIn(StepTimingCases::kHostBlocks));

TEST(SyncThroughHost, FollowsTheHostsStartTempoAndStop)
{
  constexpr int kBlock = 512;
  auto effect = StartInInitProgram(kBlock);
  effect->SetParameter(kSync, 1.0f);

  // Stopped host: nothing plays.
  effect->Run(20 * kBlock, kBlock);
  EXPECT_TRUE(NoteOnSamples(*effect).empty());

  // The host starts at its song start: the steps fall where the in-process clock puts them.
  effect->ClearReceived();
  effect->Locate(0.0);
  effect->Transport().mPlaying = true;
  const long long start = effect->SamplePos();
  effect->Run(22 * kBlock, kBlock);
  ExpectWithinOneSample(NoteOnSamples(*effect, start), {0, 5512, 11024});

  // The host halves its tempo: the steps after the change are twice as long.
  effect->ClearReceived();
  effect->Transport().mTempo = 60.0;
  effect->Run(100 * kBlock, kBlock);
  const Samples slow = Intervals(NoteOnSamples(*effect));
  ASSERT_GE(slow.size(), 3u);
  for (long long interval : slow)
    EXPECT_NEAR(static_cast<double>(interval), 11025.0, 1.0);

  // The host stops: all notes off, every note released, and nothing more plays.
  effect->ClearReceived();
  effect->Transport().mPlaying = false;
  effect->Run(60 * kBlock, kBlock);
  const auto& received = effect->Received();
  ASSERT_FALSE(received.empty());
  EXPECT_TRUE(IsAllNotesOff(received.front()));
  EXPECT_EQ(std::count_if(received.begin(), received.end(), IsNoteOff), 128);
  EXPECT_TRUE(NoteOnSamples(*effect).empty());
}

TEST(SyncThroughHost, AHostLoopRestartsTheSequenceAtItsFirstStep)
{
  // With swing 75 % the first step of a pass is the long one. The loop ends inside the third
  // step (at 16384 samples, a block boundary): without a restart no step would begin there.
  constexpr int kBlock = 512;
  constexpr int kLoopBlocks = 32;
  auto effect = StartInInitProgram(kBlock);
  effect->SetParameter(kSync, 1.0f);
  effect->SetParameter(kSwing, 1.0f);
  VstHostTransport& transport = effect->Transport();
  transport.mCycleActive = true;
  transport.mCycleStart = 0.0;
  transport.mCycleEnd = kLoopBlocks * kBlock / 22050.0;
  transport.mPlaying = true;
  effect->Run(kLoopBlocks * kBlock, kBlock);
  ExpectWithinOneSample(NoteOnSamples(*effect), {0, 8268, 11024});

  effect->ClearReceived();
  const long long wrap = effect->SamplePos();
  effect->Run(kLoopBlocks * kBlock * 3 / 4, kBlock);
  const auto& received = effect->Received();
  ASSERT_FALSE(received.empty());
  EXPECT_TRUE(IsAllNotesOff(received.front()));
  EXPECT_EQ(received.front().mSamplePos, wrap);
  const Samples restarted = NoteOnSamples(*effect, wrap);
  ASSERT_GE(restarted.size(), 2u);
  EXPECT_EQ(restarted[0], 0);
  EXPECT_NEAR(static_cast<double>(restarted[1]), 8268.0, 1.0);
}

TEST(AudioThroughHost, FloatDoubleAndAccumulatingCallsGiveTheSameSound)
{
  // The built-in synthesizer plays the steps; three effects get the same requests and differ
  // only in the process call the host uses.
  constexpr int kBlock = 256;
  constexpr int kSynthOnOff = 0;
  std::unique_ptr<VstHostEffect> effects[3];
  for (auto& effect : effects)
  {
    effect = StartInInitProgram(kBlock);
    effect->SetParameter(kSynthOnOff, 1.0f);
    effect->SetParameter(kNoteToPlay, 1.0f);
    effect->QueueMidi(0, 0x90, 48, 100);
  }
  std::vector<float> accumulated[2];
  double peak = 0.0;
  for (int block = 0; block < 40; ++block)
  {
    effects[0]->ProcessBlock(kBlock, false);
    effects[1]->ProcessBlock(kBlock, true);

    // The old accumulating call adds to what the buffers hold.
    AEffect* record = effects[2]->Effect();
    for (auto& channel : accumulated)
      channel.assign(kBlock, 0.25f);
    float* outputs[2] = {accumulated[0].data(), accumulated[1].data()};
    effects[2]->DeliverQueuedMidi();
    record->process(record, nullptr, outputs, kBlock);

    for (int channel = 0; channel < 2; ++channel)
      for (int i = 0; i < kBlock; ++i)
      {
        const double sample = effects[1]->OutputDouble(channel)[static_cast<size_t>(i)];
        peak = std::max(peak, std::abs(sample));
        ASSERT_EQ(effects[0]->Output(channel)[static_cast<size_t>(i)], static_cast<float>(sample));
        ASSERT_FLOAT_EQ(accumulated[channel][static_cast<size_t>(i)], 0.25f + static_cast<float>(sample));
      }
  }
  EXPECT_GT(peak, 0.01) << "the synthesizer should sound";
}

TEST(MidiThroughHost, AllNotesOffBetweenBlocksOpensTheNextBlock)
{
  // The host's "all notes off" arrives with its events, outside a process call: the engine
  // silences everything at once, and the host hears it at offset 0 of the next block.
  constexpr int kBlock = 512;
  auto effect = StartInInitProgram(kBlock);
  effect->SetParameter(kNoteToPlay, 1.0f);
  effect->QueueMidi(0, 0x90, 48, 100);
  effect->Run(4 * kBlock, kBlock);
  ASSERT_FALSE(NoteOnSamples(*effect).empty());

  effect->ClearReceived();
  const long long next = effect->SamplePos();
  effect->QueueMidi(300, 0xB0, 123, 0);
  effect->ProcessBlock(kBlock);
  const auto& received = effect->Received();
  ASSERT_GE(received.size(), 129u);
  EXPECT_TRUE(IsAllNotesOff(received.front()));
  for (size_t i = 0; i < 129; ++i)
    EXPECT_EQ(received[i].mSamplePos, next) << i;
  EXPECT_EQ(std::count_if(received.begin(), received.begin() + 129, IsNoteOff), 128);
}
