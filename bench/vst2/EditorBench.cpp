// The editor of the plug-in library in a host, on a private Xvfb: the time from the host's
// open request to the first complete frame on the screen (the request returns once it is
// there), what an open editor costs in processor time while playback runs and the host
// sends its idle requests at 30 a second, and the slowest idle request and audio block
// while the host changes parameters and programs and while a menu of the editor is held
// open (xdotool needed for the menu).

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "VstHost.h"
#include "kit/platform/Spawn.h"
#include "kit_graphics_x11/XvfbServer.h"
// Xlib last: it defines macros such as Bool.
#include "support/HostWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSyncParameter = 33; // "Sync": the host's running transport plays
// Inside the editor's MIDI channel box, which opens a menu.
constexpr int kMidiChannelBoxX = 846;
constexpr int kMidiChannelBoxY = 616;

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

// The host's audio thread: a block of 512 frames about every 10 ms, each one timed (the
// first, which may carry one-time set-up, not counted).
class TimedAudioThread
{
public:
  explicit TimedAudioThread(VstHostEffect& effect)
    : mThread([this, &effect] {
        for (bool first = true; !mStop.load(); first = false)
        {
          const auto start = Clock::now();
          effect.ProcessBlock(512);
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
          if (!first)
            mSlowestMs.store(std::max(mSlowestMs.load(), ms));
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      })
  {
  }
  ~TimedAudioThread()
  {
    mStop.store(true);
    mThread.join();
  }
  double SlowestMs() const { return mSlowestMs.load(); }

private:
  std::atomic<bool> mStop{false};
  std::atomic<double> mSlowestMs{0.0};
  std::thread mThread;
};

// One idle request; its time in milliseconds.
double TimedIdle(VstHostEffect& effect)
{
  const auto start = Clock::now();
  effect.Dispatch(kEffEditIdle);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Playback runs; 100 rounds of an idle request, a parameter change and now and then a
// program change, 10 ms apart.
void ReportIdleWhileTheHostChangesThings()
{
  VstHostEffect effect(gLibrary->Entry());
  effect.Start(44100.0, 512);
  effect.Transport().mPlaying = true;
  effect.Dispatch(kEffEditOpen, 0, 0, Parent());
  double slowestIdleMs = 0.0;
  double slowestBlockMs = 0.0;
  {
    TimedAudioThread audio(effect);
    effect.Dispatch(kEffEditIdle); // the first draws the whole editor
    for (int i = 0; i < 100; ++i)
    {
      slowestIdleMs = std::max(slowestIdleMs, TimedIdle(effect));
      effect.SetParameter(i % 46, static_cast<float>(i % 7) / 7.0f);
      if (i % 25 == 0)
        effect.Dispatch(kEffSetProgram, 0, i / 25);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    slowestBlockMs = audio.SlowestMs();
  }
  effect.Dispatch(kEffEditClose);
  std::printf("playback while the host changes parameters and programs: slowest idle request %.2f ms, slowest "
              "audio block %.2f ms (goal: under 50 ms each)\n",
              slowestIdleMs, slowestBlockMs);
}

// Playback runs; the MIDI channel menu is held open for two seconds of idle requests at 30
// a second.
void ReportIdleWhileAMenuIsOpen()
{
  if (!FindProgram("xdotool"))
  {
    std::printf("a menu held open: not measured (xdotool is needed)\n");
    return;
  }
  HostWindow host;
  VstHostEffect effect(gLibrary->Entry());
  effect.Start(44100.0, 512);
  effect.SetParameter(kSyncParameter, 1.0f);
  effect.Transport().mPlaying = true;
  effect.Dispatch(kEffEditOpen, 0, 0, host.Parent());
  const std::vector<Window> editor = host.Children();
  double slowestIdleMs = 0.0;
  double slowestBlockMs = 0.0;
  bool menuOpen = false;
  {
    TimedAudioThread audio(effect);
    effect.Dispatch(kEffEditIdle);
    if (editor.size() == 1)
      Xdotool({"mousemove", "--window", Hex(editor[0]), std::to_string(kMidiChannelBoxX),
               std::to_string(kMidiChannelBoxY), "click", "1"});
    menuOpen = WaitUntil([&] { return host.MenuWindows().size() == 1; });
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (menuOpen && Clock::now() < end)
    {
      slowestIdleMs = std::max(slowestIdleMs, TimedIdle(effect));
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    menuOpen = menuOpen && host.MenuWindows().size() == 1;
    slowestBlockMs = audio.SlowestMs();
  }
  Xdotool({"key", "Escape"});
  effect.Dispatch(kEffEditClose);
  if (!menuOpen)
  {
    std::printf("a menu held open: not measured (the menu did not stay open)\n");
    return;
  }
  std::printf("playback with a menu of the editor held open: slowest idle request %.2f ms, slowest audio block "
              "%.2f ms (goal: under 50 ms each)\n",
              slowestIdleMs, slowestBlockMs);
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
  ReportIdleWhileTheHostChangesThings();
  ReportIdleWhileAMenuIsOpen();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  XCloseDisplay(gDisplay);
  gLibrary.reset();
  return 0;
}
