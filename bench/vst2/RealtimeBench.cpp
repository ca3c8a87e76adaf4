// The audio thread as hosts treat it. Prints, for every audio-thread scenario of the tests
// (tests/support/realtime), the heap calls, read/write system calls and blocking waits the
// plug-in made on the audio thread; then the audio thread's waits for the plug-in lock while
// three host threads hammer chunks, programs, parameters and texts (10 s of blocks at the
// pace of real time, and 3 s back to back), with the longest time another thread held the
// lock. The timed cases measure what those host calls cost the host's threads.
//
// Goal: nothing on the audio thread in any scenario; the longest wait below 100 us.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VstHost.h"
#include "support/realtime/AudioScenarios.h"
#include "support/realtime/BuiltInGantrix.h"
#include "support/realtime/HostHammer.h"

namespace {

std::unique_ptr<VstPluginLibrary> gLibrary;

void ReportScenarios()
{
  std::printf("the plug-in library on the audio thread (heap calls, read/write system calls, blocking waits):\n");
  ThreadProbe probe;
  for (const AudioScenario& scenario : AllAudioScenarios())
  {
    const AudioScenarioResult result = RunAudioScenario(scenario, gLibrary->Entry(), probe);
    std::printf("  %-48s %6ld blocks: %s; %ld time requests outside a block\n", scenario.mName.c_str(),
                result.mBlocks, result.mCounts.Describe().c_str(), result.mTimeRequestsOutsideProcess);
  }
}

void ReportHammer(const char* title, const HammerOptions& options)
{
  const HammerResult r = RunHostHammer(OpenBuiltInGantrix, LockOfBuiltInGantrix, options);
  std::printf("%s: %ld blocks, %ld host calls\n", title, r.mBlocks, r.mHostCalls);
  const DurationHistogram& waits = r.mAudioWaits;
  std::printf("  audio thread waited %ld times for the lock: longest %.1f us, %.2f ms in all; 50/90/99 %% of the "
              "waits within %.0f/%.0f/%.0f us (goal: below 100 us)\n",
              waits.Count(), waits.Max(), waits.TotalMs(), waits.Percentile(0.5), waits.Percentile(0.9),
              waits.Percentile(0.99));
  const DurationHistogram& held = r.mAudioWaitsInHolderTime;
  std::printf("  the same in the holder's processor time: longest %.1f us, %.2f ms in all; 50/90/99 %% within "
              "%.0f/%.0f/%.0f us; other threads' holds begun while it waited: %ld\n",
              held.Max(), held.TotalMs(), held.Percentile(0.5), held.Percentile(0.9), held.Percentile(0.99),
              r.mHoldsAheadOfAudio);
  if (options.mPaced)
    std::printf("  blocks over their %.1f ms: %ld, longest block %.2f ms\n",
                options.mBlockSize / options.mSampleRate * 1000.0, r.mBlocksOverBudget, r.mLongestBlockMs);
  std::printf("  other threads' holds of the lock in their processor time (us), 50/90/99 %% and longest, and "
              "the heap calls made while holding:\n");
  for (const HammerResult::CallHolds& call : r.mHolds)
    std::printf("    %-20s %8ld holds: %6.0f %6.0f %6.0f %9.1f %8ld\n", call.mCall.c_str(), call.mHolds.Count(),
                call.mHolds.Percentile(0.5), call.mHolds.Percentile(0.9), call.mHolds.Percentile(0.99),
                call.mHolds.Max(), call.mHeapCalls);
  std::printf("  holds during which the holder blocked: %ld\n", r.mHoldsThatBlocked);
  std::printf("  on the audio thread: %s\n", r.mAudioCounts.Describe().c_str());
  std::printf("  host calls under the lock: %ld, time requests outside a block: %ld\n", r.mHostCallsUnderLock,
              r.mTimeRequestsOutsideProcess);
}

// ---- What host calls cost the host's thread. ----

struct Opened
{
  Opened()
  {
    effect = std::make_unique<VstHostEffect>(gLibrary->Entry());
    effect->Start(44100.0, 512);
  }
  std::unique_ptr<VstHostEffect> effect;
};

void BM_GetBankChunk(benchmark::State& state)
{
  Opened opened;
  for (auto _ : state)
  {
    void* data = nullptr;
    benchmark::DoNotOptimize(opened.effect->Dispatch(kEffGetChunk, kVstChunkBank, 0, &data));
  }
}
BENCHMARK(BM_GetBankChunk)->Unit(benchmark::kMicrosecond);

void BM_SetBankChunk(benchmark::State& state)
{
  Opened opened;
  std::vector<uint8_t> bank = opened.effect->GetChunk(true);
  for (auto _ : state)
    opened.effect->Dispatch(kEffSetChunk, kVstChunkBank, static_cast<VstIntPtr>(bank.size()), bank.data());
}
BENCHMARK(BM_SetBankChunk)->Unit(benchmark::kMicrosecond);

void BM_GetProgramChunk(benchmark::State& state)
{
  Opened opened;
  for (auto _ : state)
  {
    void* data = nullptr;
    benchmark::DoNotOptimize(opened.effect->Dispatch(kEffGetChunk, kVstChunkProgram, 0, &data));
  }
}
BENCHMARK(BM_GetProgramChunk)->Unit(benchmark::kMicrosecond);

void BM_SetProgramChunk(benchmark::State& state)
{
  Opened opened;
  std::vector<uint8_t> program = opened.effect->GetChunk(false);
  for (auto _ : state)
    opened.effect->Dispatch(kEffSetChunk, kVstChunkProgram, static_cast<VstIntPtr>(program.size()), program.data());
}
BENCHMARK(BM_SetProgramChunk)->Unit(benchmark::kMicrosecond);

void BM_SetProgram(benchmark::State& state)
{
  Opened opened;
  int program = 0;
  for (auto _ : state)
    opened.effect->Dispatch(kEffSetProgram, 0, program++ % 64);
}
BENCHMARK(BM_SetProgram)->Unit(benchmark::kMicrosecond);

void BM_ParameterDisplay(benchmark::State& state)
{
  Opened opened;
  char text[256];
  int param = 0;
  for (auto _ : state)
    opened.effect->Dispatch(kEffGetParamDisplay, param++ % 46, 0, text);
}
BENCHMARK(BM_ParameterDisplay)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  // The scenarios write the plug-in's settings file: into a folder of this run, never the
  // user's.
  std::string home = (std::filesystem::temp_directory_path() / "gantrix-bench-XXXXXX").string();
  if (!mkdtemp(home.data()))
    return 1;
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  unsetenv("DISPLAY");

  gLibrary = std::make_unique<VstPluginLibrary>(GX_VST2_LIBRARY);
  if (!gLibrary->IsLoaded())
  {
    std::fprintf(stderr, "cannot load %s: %s\n", GX_VST2_LIBRARY, gLibrary->Error().c_str());
    return 1;
  }
  ReportScenarios();
  HammerOptions paced;
  paced.mSeconds = 10.0;
  paced.mPaced = true;
  ReportHammer("three host threads beside real-time blocks of 512 at 44.1 kHz for 10 s", paced);
  HammerOptions flat;
  flat.mSeconds = 3.0;
  ReportHammer("three host threads beside blocks back to back for 3 s of audio", flat);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gLibrary.reset();
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return 0;
}
