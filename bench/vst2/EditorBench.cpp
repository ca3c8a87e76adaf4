// The editor of the plug-in library in a host, on a private Xvfb: the time from the host's
// open request to the first complete frame on the screen (the request returns once it is
// there; also at 200%, the first open of a process of its own), what an open editor costs in processor time while playback runs and the host
// sends its idle requests at 30 a second, side by side with the option menu held open (the
// refresh then runs inside the menu's modal loop), and the slowest idle request and audio
// block while the host changes parameters and programs and while the option menu is held
// open (xdotool needed for the menus).

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "VstHost.h"
#include "engine/ParamIds.h"
#include "kit/platform/Spawn.h"
#include "kit_graphics_x11/XvfbServer.h"
// Xlib after the kit: it defines macros such as Bool.
#include "support/HostWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<VstPluginLibrary> gLibrary;
std::unique_ptr<HostWindow> gHost;

void* Parent()
{
  return gHost->Parent();
}

double ProcessCpuSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The step LEDs of columns 9 to 16 in the editor window, which the option menu leaves in
// sight (empty when there is no window).
std::vector<uint32_t> LedRow(Window editor)
{
  return editor ? gHost->Pixels(editor, 120 + 48 * 8, 219, 48 * 7 + 12, 10) : std::vector<uint32_t>();
}

Window EditorWindow()
{
  const std::vector<Window> children = gHost->Children();
  return children.empty() ? 0 : children[0];
}

// A click on the option menu's label, as a user's: the menu opens and stays.
bool OpenOptionMenu(Window editor)
{
  if (!Xdotool({"mousemove", "--window", Hex(editor), "150", "65", "click", "1"}))
    return false;
  return WaitUntil([] { return !gHost->MenuWindows().empty(); });
}

struct Playing
{
  double mCoreShare = 0.0;     // of one core, the whole process
  double mLedMovesPerSecond = 0.0;
};

// Playback in real time (blocks of 512 at 44.1 kHz) and idle requests at 30 a second for
// the given time; the share of one core the whole process used, and how often the editor
// window's LED row changed (0 with the editor closed).
Playing WhilePlaying(VstHostEffect& effect, std::chrono::milliseconds time)
{
  // Every run plays the same bars: the LEDs move alike.
  effect.Transport().mPPQPos = 0.0;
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
  const Window editor = EditorWindow();
  std::vector<uint32_t> row = LedRow(editor);
  int moves = 0;
  const double cpuStart = ProcessCpuSeconds();
  const auto start = Clock::now();
  while (Clock::now() - start < time)
  {
    effect.Dispatch(kEffEditIdle);
    std::this_thread::sleep_for(std::chrono::milliseconds(33));
    if (editor)
    {
      std::vector<uint32_t> now = LedRow(editor);
      moves += now != row ? 1 : 0;
      row = std::move(now);
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = ProcessCpuSeconds() - cpuStart;
  stop.store(true);
  audio.join();
  return {cpu / wall, moves / wall};
}

void ReportCostOfAnOpenEditor()
{
  VstHostEffect effect(gLibrary->Entry());
  effect.Start(44100.0, 512);
  effect.SetParameter(kSync, 1.0f);
  effect.Transport().mPlaying = true;
  constexpr auto kTime = std::chrono::seconds(3);
  const Playing closed = WhilePlaying(effect, kTime);
  effect.Dispatch(kEffEditOpen, 0, 0, Parent());
  const Playing open = WhilePlaying(effect, kTime);
  const bool menu = OpenOptionMenu(EditorWindow());
  const Playing modal = WhilePlaying(effect, kTime);
  effect.Dispatch(kEffEditClose);
  std::printf("playback with idle requests at 30/s: %.2f%% of a core with the editor closed, %.2f%% open: "
              "the editor costs %.2f%% (goal: under 2%%)\n",
              100.0 * closed.mCoreShare, 100.0 * open.mCoreShare, 100.0 * (open.mCoreShare - closed.mCoreShare));
  std::printf("the refresh with and without a modal loop: editor open %.2f%% of a core, %.1f moves/s of the last 8 LEDs; "
              "with the option menu held open%s %.2f%% of a core, %.1f moves/s of the last 8 LEDs\n",
              100.0 * open.mCoreShare, open.mLedMovesPerSecond, menu ? "" : " (IT DID NOT OPEN)",
              100.0 * modal.mCoreShare, modal.mLedMovesPerSecond);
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

// Playback runs; the option menu is held open for two seconds of idle requests at 30 a
// second.
void ReportIdleWhileAMenuIsOpen()
{
  VstHostEffect effect(gLibrary->Entry());
  effect.Start(44100.0, 512);
  effect.SetParameter(kSync, 1.0f);
  effect.Transport().mPlaying = true;
  effect.Dispatch(kEffEditOpen, 0, 0, Parent());
  double slowestIdleMs = 0.0;
  double slowestBlockMs = 0.0;
  bool menuOpen = false;
  {
    TimedAudioThread audio(effect);
    effect.Dispatch(kEffEditIdle);
    menuOpen = OpenOptionMenu(EditorWindow());
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (menuOpen && Clock::now() < end)
    {
      slowestIdleMs = std::max(slowestIdleMs, TimedIdle(effect));
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    menuOpen = menuOpen && !gHost->MenuWindows().empty();
    slowestBlockMs = audio.SlowestMs();
  }
  Xdotool({"key", "Escape"});
  effect.Dispatch(kEffEditClose);
  if (!menuOpen)
  {
    std::printf("a menu held open: not measured (the menu did not stay open)\n");
    return;
  }
  std::printf("playback with the option menu held open: slowest idle request %.2f ms, slowest audio block "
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

// The first open of a process at the desktop's scale of GDK_SCALE=2, with its window sized
// by the rectangle the editor asks for: a process of its own (forked before the library is
// loaded here), so that nothing of it was readied before.
void ReportFirstOpenAt200()
{
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0)
    return;
  if (child == 0)
  {
    setenv("GDK_SCALE", "2", 1);
    double ms = -1.0;
    int width = 0;
    {
      VstPluginLibrary library(GX_VST2_LIBRARY);
      VstHostEffect effect(library.Entry());
      effect.Start(44100.0, 512);
      ERect* rect = nullptr;
      effect.Dispatch(kEffEditGetRect, 0, 0, &rect);
      width = rect ? rect->right - rect->left : 0;
      HostWindow host(width, rect ? rect->bottom - rect->top : 0);
      const auto start = Clock::now();
      const VstIntPtr opened = effect.Dispatch(kEffEditOpen, 0, 0, host.Parent());
      ms = opened == 1 ? std::chrono::duration<double, std::milli>(Clock::now() - start).count() : -1.0;
      effect.Dispatch(kEffEditClose);
    }
    std::printf("first editor of a process at 200%% (%d pixels wide): open to the first frame on the screen %.2f ms "
                "(goal: under 100 ms)\n",
                width, ms);
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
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
  if (!server.Start("2000x1500x24"))
  {
    std::fprintf(stderr, "Xvfb is needed for the editor benchmarks\n");
    return 1;
  }
  // A screen that takes the editor at 200%.
  ReportFirstOpenAt200();
  gLibrary = std::make_unique<VstPluginLibrary>(GX_VST2_LIBRARY);
  gHost = std::make_unique<HostWindow>();
  if (!gLibrary->IsLoaded() || !gHost->Ok())
    return 1;

  ReportFirstOpen();
  ReportCostOfAnOpenEditor();
  ReportIdleWhileTheHostChangesThings();
  if (FindProgram("xdotool"))
    ReportIdleWhileAMenuIsOpen();
  else
    std::printf("a menu held open: not measured (xdotool is needed)\n");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gHost.reset();
  gLibrary.reset();
  return 0;
}
