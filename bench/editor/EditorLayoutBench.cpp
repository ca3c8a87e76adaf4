// The whole editor as the layout builds it, on the plug-in object's own graphics object and
// the headless window system: a full redraw, the periodic refresh during playback when
// nothing changed, the refresh that moves the LEDs by one step (each at 100% and at 200%),
// and the memory one more plug-in object with an open editor costs (at 100% and at 200%).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit/standalone/IPlugStandalone.h"

namespace {

// The plug-in object with a way to put the sequencer on a step, so that a refresh has an
// LED to move without the clock running.
class BenchPlug : public Gantrix
{
public:
  explicit BenchPlug(const IPlugInstanceInfo& info) : Gantrix(info) {}

  void PutOnStep(int step)
  {
    WDL_MutexLock lock(GetMutex());
    mCurrentStep = step;
  }
};

// An editor open at the scale (percent), drawn once.
std::unique_ptr<BenchPlug> MakeEditor(int percent = 100)
{
  auto plug = std::make_unique<BenchPlug>(IPlugStandalone::InstanceInfo(nullptr));
  IGraphics* graphics = plug->GetGUI();
  IGraphicsHeadless::Install(graphics);
  graphics->SetDrawLog(nullptr);
  graphics->SetUserScale(percent);
  graphics->OpenWindow(nullptr);
  graphics->DrawAll();
  return plug;
}

long ResidentBytes()
{
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

void ReportMemoryPerEditor(int percent, const char* goal)
{
  constexpr int kObjects = 8;
  // The first object builds the process-wide tables and decodes the pictures of its scale.
  std::unique_ptr<BenchPlug> first = MakeEditor(percent);
  const long before = ResidentBytes();
  std::vector<std::unique_ptr<BenchPlug>> plugs;
  for (int i = 0; i < kObjects; ++i)
    plugs.push_back(MakeEditor(percent));
  const double perObject = static_cast<double>(ResidentBytes() - before) / kObjects / (1024.0 * 1024.0);
  std::printf("memory per plug-in object with an open editor at %d%%: %.2f MB (goal: under %s)\n", percent,
              perObject, goal);
}

void BM_FullRedrawOfTheEditor(benchmark::State& state)
{
  std::unique_ptr<BenchPlug> plug = MakeEditor(static_cast<int>(state.range(0)));
  IGraphics* graphics = plug->GetGUI();
  for (auto _ : state)
  {
    graphics->DrawAll();
    benchmark::DoNotOptimize(graphics->GetFrameBuffer().Data());
  }
  state.counters["controls"] = graphics->NControls();
}
// The argument: the scale in percent.
BENCHMARK(BM_FullRedrawOfTheEditor)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// Playing with auto-select on, the step unchanged: the refresh and the tick that follows.
void BM_RefreshDuringPlaybackWithNothingChanged(benchmark::State& state)
{
  std::unique_ptr<BenchPlug> plug = MakeEditor();
  IGraphics* graphics = plug->GetGUI();
  plug->SetAutoSelectBank(true);
  plug->Start();
  plug->PutOnStep(37);
  plug->OnIdle();
  graphics->DrawDirty();
  size_t areas = 0;
  for (auto _ : state)
  {
    plug->OnIdle();
    areas += graphics->DrawDirty().size();
  }
  state.counters["areas drawn"] = static_cast<double>(areas);
}
BENCHMARK(BM_RefreshDuringPlaybackWithNothingChanged)->Unit(benchmark::kMicrosecond);

// The current step moves on by one: the refresh moves the step LED and draws what changed.
void BM_LedMoveOfOneStep(benchmark::State& state)
{
  std::unique_ptr<BenchPlug> plug = MakeEditor(static_cast<int>(state.range(0)));
  IGraphics* graphics = plug->GetGUI();
  plug->Start();
  int step = 0;
  for (auto _ : state)
  {
    step = (step + 1) % kStepsPerBank;
    plug->PutOnStep(step);
    plug->OnIdle();
    benchmark::DoNotOptimize(graphics->DrawDirty());
  }
}
BENCHMARK(BM_LedMoveOfOneStep)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  ReportMemoryPerEditor(100, "8 MB");
  ReportMemoryPerEditor(200, "20 MB");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
