// The built-in synthesizer: 60 s at 44.1 kHz with a note on and off every "1/64" step at
// 120 BPM, Filter Env and resonance set, driven as the audio processing drives it (a
// control tick every 44 samples, then the tick's samples). Also the one-time table builds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Gantrix.h"
#include "engine/PlugFactory.h"
#include "kit/standalone/IPlugStandalone.h"
#include "engine/ParamIds.h"
#include "engine/synth/InternalSynth.h"
#include "engine/synth/RateTables.h"
#include "engine/synth/Wavetables.h"

namespace {

constexpr double kSampleRate = 44100.0;
constexpr int kTickLength = 44;
constexpr double kSeconds = 60.0;
constexpr double kStepSamples = kSampleRate * 60.0 / 120.0 / 16.0; // a 1/64 note at 120 BPM
constexpr int kPattern[] = {36, 48, 43, 55, 60, 39, 51, 67};

double Milliseconds(std::chrono::steady_clock::time_point since)
{
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Runs before anything else has touched the tables.
void ReportFirstTableBuild()
{
  const auto start = std::chrono::steady_clock::now();
  Wavetables::Get();
  std::printf("process-wide wavetables (44 x 4096 points), first build: %.2f ms (goal: under 20 ms)\n",
              Milliseconds(start));
}

// Renders 60 s; returns the seconds it took.
double RenderMinute(InternalSynth& synth, int waveform)
{
  synth.SetSampleRate(kSampleRate);
  const struct
  {
    int index;
    double value;
  } params[] = {
    {kSynthVolume, 1.0},     {kSynthMasterTune, 0},    {kSynthPortamento, 0.0}, {kSynthPortaLegato, 0},
    {kSynthOctave, 1},       {kSynthWaveform, 0},      {kSynthCutoff, 0.3},     {kSynthResonance, 0.7},
    {kSynthFilterEnv, 0.5},  {kSynthFilterTrack, 0.5}, {kSynthFilterVelo, 0.2}, {kSynthEnvTrigger, 0},
    {kSynthEnvDecay, 0.3},   {kSynthAmpMode, 1},       {kSynthAmpVelocity, 0.5},
  };
  for (const auto& p : params)
    synth.SetParam(p.index, p.index == kSynthWaveform ? waveform : p.value);

  std::vector<double> out(kTickLength);
  const long total = static_cast<long>(kSeconds * kSampleRate);
  double nextOn = 0.0;
  double nextOff = kStepSamples / 2.0;
  int step = 0;
  double sink = 0.0;
  const auto start = std::chrono::steady_clock::now();
  for (long position = 0; position < total; position += kTickLength)
  {
    // Notes land on tick boundaries here; the engine splits ticks at them, which costs no more.
    if (position >= nextOn)
    {
      synth.NoteOn(kPattern[step % 8], 0.6 + 0.05 * (step % 8));
      ++step;
      nextOn += kStepSamples;
    }
    if (position >= nextOff)
    {
      synth.NoteOff();
      nextOff += kStepSamples;
    }
    synth.ControlTick();
    synth.Render(out.data(), kTickLength);
    sink += out[0];
  }
  benchmark::DoNotOptimize(sink);
  return Milliseconds(start) / 1000.0;
}

void BM_RenderMinuteOf64ths(benchmark::State& state)
{
  Gantrix* plug = CreatePlug(IPlugStandalone::InstanceInfo(nullptr), "SynthBench");
  InternalSynth synth;
  synth.SetPlug(plug);
  double seconds = 0.0;
  for (auto _ : state)
  {
    seconds = RenderMinute(synth, static_cast<int>(state.range(0)));
    state.SetIterationTime(seconds);
  }
  state.counters["realtime_x"] = kSeconds / seconds;
  delete plug;
}
BENCHMARK(BM_RenderMinuteOf64ths)->Arg(0)->Arg(1)->Arg(2)->ArgName("waveform")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BuildWavetables(benchmark::State& state)
{
  for (auto _ : state)
  {
    auto tables = std::make_unique<Wavetables>();
    benchmark::DoNotOptimize(tables.get());
  }
}
BENCHMARK(BM_BuildWavetables)->Unit(benchmark::kMillisecond);

void BM_BuildRateTables(benchmark::State& state)
{
  for (auto _ : state)
  {
    RateTables tables(48000.0);
    benchmark::DoNotOptimize(&tables);
  }
}
BENCHMARK(BM_BuildRateTables)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  ReportFirstTableBuild();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
