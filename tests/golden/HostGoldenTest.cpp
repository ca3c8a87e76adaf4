// The plug-in library as a host hears it, against recordings made before the processing was
// reworked for speed: the timing cases of the host tests at every block size and precision,
// "Sync" following the host's start, tempo, stop and loop, and the old accumulating call;
// the synthesizer on throughout, so that the float conversion is heard too.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "GoldenRun.h"
#include "VstHost.h"
#include "support/StepTimingCases.h"

namespace {

// Float outputs round the engine's doubles: up to one float step more (values below 4).
constexpr double kFloatTolerance = 1e-6 + 2.4e-7;
constexpr long long kSegment = 4410;
constexpr int kSynthOnOff = 0;
constexpr int kSync = 33;
constexpr int kSwing = 35;
constexpr int kNoteToPlay = 39;
constexpr int kInitProgram = 63;

const VstPluginLibrary& Library()
{
  static const VstPluginLibrary library(GX_VST2_LIBRARY);
  return library;
}

// An effect at 44100 Hz in an "Init" program with the synthesizer on, resumed.
std::unique_ptr<VstHostEffect> StartEffect(int blockSize)
{
  EXPECT_TRUE(Library().IsLoaded()) << Library().Error();
  auto effect = std::make_unique<VstHostEffect>(Library().Entry());
  effect->Start(44100.0, blockSize);
  effect->Dispatch(kEffSetProgram, 0, kInitProgram);
  effect->SetParameter(kSynthOnOff, 1.0f);
  return effect;
}

// Runs blocks, keeping the audio; the MIDI is collected at the end.
void Play(VstHostEffect& effect, GoldenRun& run, long long frames, int blockSize, bool doublePrecision)
{
  for (long long done = 0; done < frames; done += blockSize)
  {
    const int n = static_cast<int>(std::min<long long>(blockSize, frames - done));
    effect.ProcessBlock(n, doublePrecision);
    if (doublePrecision)
      run.Audio(effect.OutputDouble(0).data(), effect.OutputDouble(1).data(), n);
    else
      run.Audio(effect.Output(0).data(), effect.Output(1).data(), n);
  }
}

void CollectMidi(const VstHostEffect& effect, GoldenRun& run)
{
  for (const VstReceivedMidi& midi : effect.Received())
    run.Midi(midi.mSamplePos, midi.mStatus, midi.mData1, midi.mData2);
}

} // namespace

class HostTimingGolden : public testing::TestWithParam<std::tuple<int, bool>>
{
};

TEST_P(HostTimingGolden, NotesAndSoundAsRecorded)
{
  const auto [blockSize, doublePrecision] = GetParam();
  for (const StepTimingCases::Case& timing : StepTimingCases::kCases)
  {
    const float swing = timing.mNormalizedSwing;
    auto effect = StartEffect(blockSize);
    effect->SetParameter(kSwing, swing);
    effect->SetParameter(kNoteToPlay, 1.0f);
    effect->QueueMidi(0, 0x90, 48, 100);
    GoldenRun run("host-swing" + std::to_string(static_cast<int>(swing * 100)) + "-block" + std::to_string(blockSize) +
                    (doublePrecision ? "-double" : "-float"),
                  kSegment, "Init with the synthesizer, Note->Play, 44100 Hz, blocks of " + std::to_string(blockSize));
    Play(*effect, run, StepTimingCases::kRunLength, blockSize, doublePrecision);
    CollectMidi(*effect, run);
    run.Check(kFloatTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(BlockSizesAndPrecisions, HostTimingGolden,
                         testing::ValuesIn(StepTimingCases::kHostBlocks));

TEST(HostSyncGolden, StartTempoStopAndLoopAsRecorded)
{
  constexpr int kBlock = 512;
  auto effect = StartEffect(kBlock);
  effect->SetParameter(kSync, 1.0f);
  effect->SetParameter(kSwing, 0.8f);
  GoldenRun run("host-sync", kSegment, "Init with the synthesizer and Sync, swing 0.8, blocks of 512");

  Play(*effect, run, 20 * kBlock, kBlock, false);
  effect->Locate(0.0);
  effect->Transport().mPlaying = true;
  Play(*effect, run, 22 * kBlock, kBlock, false);
  effect->Transport().mTempo = 60.0;
  Play(*effect, run, 100 * kBlock, kBlock, true);
  effect->Transport().mPlaying = false;
  Play(*effect, run, 30 * kBlock, kBlock, false);

  // A loop that ends inside a step, at 131.3 BPM.
  VstHostTransport& transport = effect->Transport();
  transport.mTempo = 131.3;
  transport.mCycleActive = true;
  transport.mCycleStart = 0.5;
  transport.mCycleEnd = 7.9;
  effect->Locate(0.2);
  transport.mPlaying = true;
  Play(*effect, run, 400 * kBlock, kBlock, false);
  CollectMidi(*effect, run);
  run.Check(kFloatTolerance);
}

TEST(HostAccumulatingGolden, TheOldProcessCallAddsTheRecordedSound)
{
  constexpr int kBlock = 256;
  auto effect = StartEffect(kBlock);
  effect->SetParameter(kNoteToPlay, 1.0f);
  effect->QueueMidi(0, 0x90, 48, 100);
  GoldenRun run("host-accumulating", kSegment, "Init with the synthesizer, Note->Play, process() onto 0.25");
  std::vector<float> channels[2];
  for (int block = 0; block < 160; ++block)
  {
    for (auto& channel : channels)
      channel.assign(kBlock, 0.25f);
    float* outputs[2] = {channels[0].data(), channels[1].data()};
    effect->DeliverQueuedMidi();
    effect->Effect()->process(effect->Effect(), nullptr, outputs, kBlock);
    run.Audio(channels[0].data(), channels[1].data(), kBlock);
  }
  run.Check(kFloatTolerance);
}
