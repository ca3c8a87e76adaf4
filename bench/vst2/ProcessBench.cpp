// The audio processing of the plug-in library as a host drives it: processReplacing (float)
// through the effect record, the host answering MIDI output and time requests as hosts do.
// Prints real-time factors and the cost per sample at several block sizes and rates, beside
// a plug-in that only writes silence, driven by the same loop.
//
// Goals at 44.1 kHz in 512-frame blocks: the synthesizer off with steps of "1/16", at least
// 100,000 x real time; on with its voice sounding most of the time, at least 3,000 x; the
// cost per sample within 10 % from blocks of 32 to 2048 frames and at 96 kHz.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "VstHost.h"

namespace {

constexpr int kSynthOnOff = 0;
constexpr int kEnvTrigger = 12;
constexpr int kEnvDecay = 13;
constexpr int kAmpMode = 14;
constexpr int kDivision = 34;
constexpr int kNoteToPlay = 39;
constexpr float kSixteenths = 15.0f / 19.0f; // "Division" 15 of 0..19: "1/16"
constexpr int kAcidLine = 0;                  // factory program "Acid Line Slide"
constexpr int kStandardBlock = 512;
constexpr double kStandardRate = 44100.0;

std::unique_ptr<VstPluginLibrary> gLibrary;

// Seconds of processor time of this thread: on a shared machine, time the thread waited
// for a core is not the plug-in's cost.
double ThreadSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// ---- A plug-in that only writes silence: the floor of what a host call costs. ----

VstIntPtr SilentDispatcher(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)
{
  return 0;
}

void SilentProcessReplacing(AEffect*, float**, float** outputs, VstInt32 frames)
{
  std::memset(outputs[0], 0, sizeof(float) * static_cast<size_t>(frames));
  std::memset(outputs[1], 0, sizeof(float) * static_cast<size_t>(frames));
}

AEffect* SilentEffect()
{
  static AEffect effect = [] {
    AEffect record{};
    record.magic = kEffectMagic;
    record.dispatcher = &SilentDispatcher;
    record.processReplacing = &SilentProcessReplacing;
    record.numOutputs = 2;
    return record;
  }();
  return &effect;
}

// ---- Gantrix through its entry. ----

enum class Voice
{
  kOff,      // synthesizer off: the sequencer and its MIDI only
  kSounding, // synthesizer on, envelope amplitude with a long decay: the voice never rests
};

// An effect playing the acid line from a note at the first sample, its steps at "1/16".
std::unique_ptr<VstHostEffect> StartAcidLine(Voice voice, double rate, int block)
{
  auto effect = std::make_unique<VstHostEffect>(gLibrary->Entry());
  effect->Start(rate, block);
  effect->Dispatch(kEffSetProgram, 0, kAcidLine);
  effect->SetParameter(kDivision, kSixteenths);
  effect->SetParameter(kSynthOnOff, voice == Voice::kOff ? 0.0f : 1.0f);
  effect->SetParameter(kAmpMode, 0.0f);   // "Env"
  effect->SetParameter(kEnvTrigger, 1.0f); // "Multiple": every step attacks again
  effect->SetParameter(kEnvDecay, 0.6f);  // 2.5 s to nine tenths down
  effect->SetParameter(kNoteToPlay, 1.0f);
  effect->QueueMidi(0, 0x90, 36, 100);
  effect->DeliverQueuedMidi();
  return effect;
}

// Runs `seconds` of audio through processReplacing with the host's own buffers; returns the
// processor seconds it took. host may be null (a record without a host, such as silence).
struct Run
{
  double mSeconds = 0.0;
  double mSoundingShare = 0.0; // of the samples, those not exactly 0
};

Run Play(AEffect* effect, VstHostEffect* host, double rate, int block, double seconds)
{
  std::vector<float> left(static_cast<size_t>(block)), right(static_cast<size_t>(block));
  float* outputs[2] = {left.data(), right.data()};
  const long long blocks = static_cast<long long>(seconds * rate) / block;
  long long sounding = 0;
  const double start = ThreadSeconds();
  for (long long b = 0; b < blocks; ++b)
  {
    effect->processReplacing(effect, nullptr, outputs, block);
    sounding += left[static_cast<size_t>(block / 2)] != 0.0f;
    // A host hands the events on and forgets them; keep the test host's list short.
    if (host && (b & 255) == 0)
      host->ClearReceived();
  }
  Run run;
  run.mSeconds = ThreadSeconds() - start;
  run.mSoundingShare = blocks ? static_cast<double>(sounding) / static_cast<double>(blocks) : 0.0;
  return run;
}

// Real-time factor: the best of several runs (the machine is shared; the best is the one
// least disturbed).
struct Figure
{
  double mRealTime = 0.0;
  double mNanosecondsPerSample = 0.0;
  double mSoundingShare = 0.0;
};

Figure Measure(AEffect* effect, VstHostEffect* host, double rate, int block, double seconds)
{
  Play(effect, host, rate, block, seconds / 4.0); // warm up
  constexpr int kRepetitions = 5;
  Figure best;
  for (int r = 0; r < kRepetitions; ++r)
  {
    const Run run = Play(effect, host, rate, block, seconds);
    const double realTime = seconds / run.mSeconds;
    if (realTime > best.mRealTime)
    {
      best.mRealTime = realTime;
      best.mNanosecondsPerSample = run.mSeconds * 1e9 / (seconds * rate);
      best.mSoundingShare = run.mSoundingShare;
    }
  }
  return best;
}

Figure MeasureGantrix(Voice voice, double rate, int block)
{
  auto effect = StartAcidLine(voice, rate, block);
  return Measure(effect->Effect(), effect.get(), rate, block, voice == Voice::kOff ? 600.0 : 20.0);
}

void ReportRealTime()
{
  const Figure silence = Measure(SilentEffect(), nullptr, kStandardRate, kStandardBlock, 600.0);
  std::printf("plug-in writing silence only, 44.1 kHz, 512-frame blocks: %.0f x real time\n", silence.mRealTime);
  const Figure off = MeasureGantrix(Voice::kOff, kStandardRate, kStandardBlock);
  std::printf("synthesizer off, \"1/16\", 44.1 kHz, 512-frame blocks: %.0f x real time (goal: 100000 x)\n",
              off.mRealTime);
  const Figure on = MeasureGantrix(Voice::kSounding, kStandardRate, kStandardBlock);
  std::printf("synthesizer on, voice sounding in %.0f %% of the blocks, 44.1 kHz, 512-frame blocks: %.0f x real time "
              "(goal: 3000 x)\n",
              on.mSoundingShare * 100.0, on.mRealTime);
}

// Nanoseconds per sample, relative to 512-frame blocks at 44.1 kHz.
void ReportCostPerSample()
{
  struct Case
  {
    double mRate;
    int mBlock;
  };
  const Case cases[] = {{44100.0, 32},  {44100.0, 64},   {44100.0, 128},  {44100.0, 256},
                        {44100.0, 512}, {44100.0, 1024}, {44100.0, 2048}, {96000.0, 512}};
  for (const Voice voice : {Voice::kOff, Voice::kSounding})
  {
    std::printf("cost per sample, synthesizer %s (goal: within 10 %% of 512 frames at 44.1 kHz):\n",
                voice == Voice::kOff ? "off" : "on");
    const double reference = MeasureGantrix(voice, kStandardRate, kStandardBlock).mNanosecondsPerSample;
    for (const Case& c : cases)
    {
      const double ns = MeasureGantrix(voice, c.mRate, c.mBlock).mNanosecondsPerSample;
      // What any plug-in pays per call, spread over the block's samples.
      const double silence = Measure(SilentEffect(), nullptr, c.mRate, c.mBlock, 60.0).mNanosecondsPerSample;
      std::printf("  %5.1f kHz, %4d-frame blocks: %7.3f ns per sample (%+.0f %%); writing silence only: %.3f ns\n",
                  c.mRate / 1000.0, c.mBlock, ns, (ns / reference - 1.0) * 100.0, silence);
    }
  }
}

// The same through Google Benchmark's runner: one second of audio per iteration.
void BM_SecondOfAudio(benchmark::State& state)
{
  const auto voice = static_cast<Voice>(state.range(0));
  const int block = static_cast<int>(state.range(1));
  auto effect = StartAcidLine(voice, kStandardRate, block);
  for (auto _ : state)
    Play(effect->Effect(), effect.get(), kStandardRate, block, 1.0);
  state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SecondOfAudio)
  ->ArgNames({"synth", "block"})
  ->ArgsProduct({{0, 1}, {32, 512, 2048}})
  ->Unit(benchmark::kMicrosecond);

void BM_SecondOfSilence(benchmark::State& state)
{
  for (auto _ : state)
    Play(SilentEffect(), nullptr, kStandardRate, kStandardBlock, 1.0);
  state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SecondOfSilence)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  gLibrary = std::make_unique<VstPluginLibrary>(GX_VST2_LIBRARY);
  if (!gLibrary->IsLoaded())
  {
    std::fprintf(stderr, "cannot load %s: %s\n", GX_VST2_LIBRARY, gLibrary->Error().c_str());
    return 1;
  }
  ReportRealTime();
  ReportCostPerSample();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gLibrary.reset();
  return 0;
}
