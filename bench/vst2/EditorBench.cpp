// The editor of the plug-in library in a host, on a private Xvfb: the time from the host's
// open request to the first complete frame on the screen (the request returns once it is
// there), and what an open editor costs in processor time while playback runs and the host
// sends its idle requests at 30 a second.

#include <benchmark/benchmark.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "VstHost.h"
#include "kit_graphics_x11/XvfbServer.h"

#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<VstPluginLibrary> gLibrary;
Display* gDisplay = nullptr;
Window gHostWindow = 0;

void* Parent()
{
  return reinterpret_cast<void*>(static_cast<uintptr_t>(gHostWindow));
}

double ProcessCpuSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Playback in real time (blocks of 512 at 44.1 kHz) and idle requests at 30 a second for
// the given time; the share of one core the whole process used.
double CoreShareWhilePlaying(VstHostEffect& effect, std::chrono::milliseconds time)
{
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    const auto blockTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(512 / 44100.0));
    auto next = Clock::now();
    while (!stop.load())
    {
      effect.ProcessBlock(512);
      next += blockTime;
      std::this_thread::sleep_until(next);
    }
  });
  const double cpuStart = ProcessCpuSeconds();
  const auto start = Clock::now();
  while (Clock::now() - start < time)
  {
    effect.Dispatch(kEffEditIdle);
    std::this_thread::sleep_for(std::chrono::milliseconds(33));
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = ProcessCpuSeconds() - cpuStart;
  stop.store(true);
  audio.join();
  return cpu / wall;
}

void ReportCostOfAnOpenEditor()
{
  VstHostEffect effect(gLibrary->Entry());
  effect.Start(44100.0, 512);
  effect.Transport().mPlaying = true;
  constexpr auto kTime = std::chrono::seconds(3);
  const double closed = CoreShareWhilePlaying(effect, kTime);
  effect.Dispatch(kEffEditOpen, 0, 0, Parent());
  const double open = CoreShareWhilePlaying(effect, kTime);
  effect.Dispatch(kEffEditClose);
  std::printf("playback with idle requests at 30/s: %.2f%% of a core with the editor closed, %.2f%% open: "
              "the editor costs %.2f%% (goal: under 2%%)\n",
              100.0 * closed, 100.0 * open, 100.0 * (open - closed));
}

void ReportFirstOpen()
{
  VstHostEffect effect(gLibrary->Entry());
  effect.Start(44100.0, 512);
  const auto start = Clock::now();
  const VstIntPtr opened = effect.Dispatch(kEffEditOpen, 0, 0, Parent());
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  effect.Dispatch(kEffEditClose);
  std::printf("first editor of the process: open to the first frame on the screen %.2f ms%s (goal: under 50 ms)\n", ms,
              opened == 1 ? "" : " (NOT OPENED)");
}

// Open (returns with the first complete frame on the screen) and close.
void BM_EditorOpenToFirstFrame(benchmark::State& state)
{
  VstHostEffect effect(gLibrary->Entry());
  effect.Start(44100.0, 512);
  for (auto _ : state)
  {
    if (effect.Dispatch(kEffEditOpen, 0, 0, Parent()) != 1)
    {
      state.SkipWithError("the editor did not open");
      break;
    }
    state.PauseTiming();
    effect.Dispatch(kEffEditClose);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorOpenToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// One idle request of the host with the editor open and nothing changing.
void BM_EditorIdleRequest(benchmark::State& state)
{
  VstHostEffect effect(gLibrary->Entry());
  effect.Start(44100.0, 512);
  effect.Dispatch(kEffEditOpen, 0, 0, Parent());
  for (auto _ : state)
    effect.Dispatch(kEffEditIdle);
  effect.Dispatch(kEffEditClose);
}
BENCHMARK(BM_EditorIdleRequest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  XvfbServer server;
  if (!server.Start())
  {
    std::fprintf(stderr, "Xvfb is needed for the editor benchmarks\n");
    return 1;
  }
  gLibrary = std::make_unique<VstPluginLibrary>(GX_VST2_LIBRARY);
  gDisplay = XOpenDisplay(nullptr);
  if (!gLibrary->IsLoaded() || !gDisplay)
    return 1;
  gHostWindow = XCreateSimpleWindow(gDisplay, DefaultRootWindow(gDisplay), 0, 0, 884, 670, 0, 0, 0);
  XMapWindow(gDisplay, gHostWindow);
  XSync(gDisplay, False);

  ReportFirstOpen();
  ReportCostOfAnOpenEditor();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  XCloseDisplay(gDisplay);
  gLibrary.reset();
  return 0;
}
