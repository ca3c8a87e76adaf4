// The plug-in library on a host's audio thread: no heap calls, no read or write system calls
// and no blocking in any scenario of tests/support/realtime (steady playback at many block
// sizes, every parameter automated every block, program changes by MIDI and from the host,
// programs never stored, MIDI bursts beyond the queue, transport jumps, tempo ramps).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "VstHost.h"
#include "support/realtime/AudioScenarios.h"

namespace {

class AudioThread : public testing::Test
{
protected:
  static void SetUpTestSuite() { sLibrary = std::make_unique<VstPluginLibrary>(GX_VST2_LIBRARY); }
  static void TearDownTestSuite() { sLibrary.reset(); }
  static std::unique_ptr<VstPluginLibrary> sLibrary;
};

std::unique_ptr<VstPluginLibrary> AudioThread::sLibrary;

TEST_F(AudioThread, EveryScenarioRunsWithoutHeapSystemCallsOrBlocking)
{
  ASSERT_TRUE(sLibrary->IsLoaded()) << sLibrary->Error();
  ThreadProbe probe;
  for (AudioScenario scenario : AllAudioScenarios())
  {
    SCOPED_TRACE(scenario.mName);
    // Long enough for every scenario's events (a program change every few blocks, bursts,
    // jumps) to come round several times; the block sizes themselves are what matters.
    scenario.mSeconds = std::min(scenario.mSeconds, 1.0);
    const AudioScenarioResult result = RunAudioScenario(scenario, sLibrary->Entry(), probe);
    ASSERT_TRUE(result.mOpened);
    EXPECT_GT(result.mBlocks, 0);
    EXPECT_TRUE(result.mCounts.IsClean()) << result.mCounts.Describe();
    EXPECT_EQ(result.mTimeRequestsOutsideProcess, 0);
  }
}

// The scenario of programs never stored needs a bank in which only the first one is.
TEST_F(AudioThread, TheSparseBankOfTheScenariosIsReadable)
{
  ASSERT_TRUE(sLibrary->IsLoaded()) << sLibrary->Error();
  VstHostEffect effect(sLibrary->Entry());
  effect.Start(44100.0, 512);
  const std::vector<uint8_t> sparse = BankWithOneStoredProgram(effect.GetChunk(true));
  ASSERT_FALSE(sparse.empty());
  EXPECT_EQ(effect.Dispatch(kEffSetChunk, kVstChunkBank, static_cast<VstIntPtr>(sparse.size()),
                            const_cast<uint8_t*>(sparse.data())),
            1);
}

} // namespace
