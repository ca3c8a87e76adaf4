// The audio processing of one plug-in object: 60 s of audio at 44.1 kHz in 512-frame
// blocks, the internal synthesizer off or on, steps of "1/64" at 120 BPM, MIDI out to no port.
// Prints the real-time factor (goal: at least 3000 times real time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/Gantrix.h"
#include "engine/PlugFactory.h"
#include "kit/standalone/IPlugStandalone.h"

namespace {

constexpr double kSampleRate = 44100.0;
constexpr int kBlockSize = 512;
constexpr int kSeconds = 60;
constexpr int kBlocks = static_cast<int>(kSampleRate * kSeconds) / kBlockSize;
constexpr int kSixtyFourthNotes = 19; // "Division" value of "1/64"

class SequencerBench
{
public:
  explicit SequencerBench(bool synthOn) : mPlug(CreatePlug(IPlugStandalone::InstanceInfo(nullptr), "SequencerBench"))
  {
    SetParam(kSynthOnOff, synthOn ? 1.0 : 0.0);
    // A voice that works: the filter envelope moves the cutoff and the resonance is up.
    SetParam(kSynthFilterEnv, 0.5);
    SetParam(kSynthResonance, 0.7);
    SetParam(kDivision, kSixtyFourthNotes);
    // Every step plays, with ties and gaps, Control A on a controller.
    for (int bank = 0; bank < kNumBanks; ++bank)
      SetParam(kBankEnable + bank, 1.0);
    for (int step = 0; step < kNumSteps; ++step)
      SetParam(kStepGate + step, (step % 4) * 0.3 + 0.1 * (step % 3 == 0));
    mPlug->SetSampleRate(kSampleRate);
    mPlug->SetBlockSize(kBlockSize);
    mPlug->ResetUnderLock();
    mPlug->Start();
  }
  ~SequencerBench() { delete mPlug; }

  // One minute of audio.
  void RunOneMinute()
  {
    double* outputs[] = {mLeft.data(), mRight.data()};
    for (int block = 0; block < kBlocks; ++block)
      mPlug->LockMutexAndProcessDoubleReplacing(nullptr, outputs, kBlockSize);
    benchmark::DoNotOptimize(mLeft.data());
  }

private:
  void SetParam(int paramIdx, double value)
  {
    mPlug->GetParam(paramIdx)->Set(value);
    mPlug->OnParamChange(paramIdx);
  }

  Gantrix* mPlug;
  std::vector<double> mLeft = std::vector<double>(kBlockSize);
  std::vector<double> mRight = std::vector<double>(kBlockSize);
};

void BM_OneMinuteOfAudio(benchmark::State& state)
{
  SequencerBench bench(state.range(0) != 0);
  for (auto _ : state)
    bench.RunOneMinute();
  state.counters["realtime_x"] = benchmark::Counter(
    static_cast<double>(kSeconds) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneMinuteOfAudio)->ArgName("synth")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The figure the goal names, measured once over several minutes of audio.
void ReportRealTimeFactor(bool synthOn)
{
  SequencerBench bench(synthOn);
  bench.RunOneMinute(); // warm up
  constexpr int kMinutes = 5;
  const auto start = std::chrono::steady_clock::now();
  for (int minute = 0; minute < kMinutes; ++minute)
    bench.RunOneMinute();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sequencer, synthesizer %s, \"1/64\", 44.1 kHz, 512-frame blocks: %.0f x real time (goal: %d x)\n",
              synthOn ? "on" : "off", kMinutes * kSeconds / seconds, synthOn ? 300 : 3000);
}

} // namespace

int main(int argc, char** argv)
{
  ReportRealTimeFactor(false);
  ReportRealTimeFactor(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
