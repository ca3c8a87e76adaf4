// The timing cases of the step timing tests, with their whole MIDI output and, with the
// synthesizer on, its audio, as recorded before the engine's processing was reworked for
// speed; and a minute of "Sync" following a host whose tempo and loop put the clock between
// whole samples.

#include <gtest/gtest.h>

#include <string>

#include "EnginePlayer.h"
#include "support/SequencerRig.h"
#include "support/StepTimingCases.h"

namespace {

constexpr double kTolerance = 1e-6;
constexpr long long kSegment = 4410;

// Moves everything the rig sent and played into a run.
void Collect(SequencerRig& rig, GoldenRun& run)
{
  for (const MidiEvent& event : rig.Events())
    run.Midi(event.mSample, event.mMsg.mStatus, event.mMsg.mData1, event.mMsg.mData2);
  run.Audio(rig.Left().data(), rig.Right().data(), static_cast<int>(rig.Left().size()));
}

} // namespace

class StepTimingGolden : public testing::TestWithParam<int>
{
};

TEST_P(StepTimingGolden, SwingCasesPlayAsRecordedWhateverTheBlockSize)
{
  const int blockSize = GetParam();
  for (const StepTimingCases::Case& timing : StepTimingCases::kCases)
  {
    const double swing = timing.mSwing;
    const std::string name = "timing-swing" + std::to_string(static_cast<int>(swing)) + "-block" +
                             std::to_string(blockSize);
    for (const bool synthOn : {true, false})
    {
      SequencerRig rig(StepTimingCases::kSampleRate, blockSize);
      rig.Set(kSwing, swing);
      rig.Set(kSynthOnOff, synthOn ? 1.0 : 0.0);
      rig.KeepAudio();
      rig.Plug().Start();
      rig.Run(StepTimingCases::kRunLength);
      GoldenRun run(synthOn ? name : name + "-synth-off", kSegment,
                    "Init, 44100 Hz, swing " + std::to_string(swing) + ", blocks of " + std::to_string(blockSize));
      Collect(rig, run);
      if (synthOn)
        run.Check(kTolerance);
      else
        run.CheckMidiAgainst(name);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, StepTimingGolden, testing::ValuesIn(StepTimingCases::kBlockSizes));

TEST(StepTimingChangesGolden, TempoChangeResetAndLongestStepPlayAsRecorded)
{
  {
    SequencerRig rig;
    rig.Set(kSynthOnOff, 1.0);
    rig.KeepAudio();
    rig.Plug().Start();
    rig.Run(2000);
    rig.Set(kTempo, 60.0);
    rig.Run(40000);
    GoldenRun run("timing-tempo-change", kSegment, "Init, 44100 Hz, blocks of 512, 120 then 60 BPM");
    Collect(rig, run);
    run.Check(kTolerance);
  }
  {
    SequencerRig rig;
    rig.Set(kSynthOnOff, 1.0);
    rig.Set(kTempo, 60.0);
    rig.Plug().ResetUnderLock();
    rig.KeepAudio();
    rig.Plug().Start();
    rig.Run(12000);
    GoldenRun run("timing-reset", kSegment, "Init, 44100 Hz, blocks of 512, reset with Tempo 60");
    Collect(rig, run);
    run.Check(kTolerance);
  }
  {
    SequencerRig rig(1000.0, 4096);
    rig.Set(kTempo, 1.0);
    rig.Set(kDivision, 0.0);
    rig.Plug().Start();
    rig.Run(960001);
    GoldenRun run("timing-longest-step", 100000, "Init, 1000 Hz, blocks of 4096, 4/1 at 1 BPM");
    Collect(rig, run);
    run.Check(kTolerance);
  }
}

TEST(SyncGolden, FollowsAHostBetweenWholeSamplesAsRecorded)
{
  // A host at 133.7 BPM starting in the middle of a step, looping over 16.37 quarter notes,
  // changing to 97.3 BPM half way: clock positions fall between whole samples.
  constexpr double kRate = 44100.0;
  constexpr long long kTotal = 60 * 44100;
  constexpr double kLoopStart = 1.0;
  constexpr double kLoopEnd = 17.37;
  EnginePlayer player(kRate, VaryingBlocks::kLargest);
  player.Plug().ChangeProgram(0);
  player.Plug().OnActivate(true);
  player.Set(kSync, 1.0);
  GoldenRun run("sync-host-loop", static_cast<long long>(kRate),
                "factory program 0 with Sync, 44100 Hz, host at 133.7 then 97.3 BPM from 0.3, loop 1..17.37");

  ITimeInfo& time = *player.Plug().GetTimeInfo();
  double tempo = 133.7;
  double ppq = 0.3;
  VaryingBlocks blocks(77);
  while (player.Now() < kTotal)
  {
    const int frames = static_cast<int>(std::min<long long>(blocks.Next(), kTotal - player.Now()));
    if (player.Now() >= kTotal / 2)
      tempo = 97.3;
    time.mTempo = tempo;
    time.mPPQPos = ppq;
    time.mSamplePos = static_cast<double>(player.Now());
    time.mTransportIsRunning = true;
    player.Block(frames, run);
    ppq += frames / kRate * tempo / 60.0;
    if (ppq >= kLoopEnd)
      ppq -= kLoopEnd - kLoopStart;
  }
  EXPECT_FALSE(run.AllSilent());
  run.Check(kTolerance);
}
