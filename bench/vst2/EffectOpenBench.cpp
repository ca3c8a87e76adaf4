// Opening and closing a Gantrix effect through the plug-in library, as a host does when it
// scans or instantiates, and the memory one more open effect costs.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "VstHost.h"

namespace {

std::unique_ptr<VstPluginLibrary> gLibrary;

double Milliseconds(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

long ResidentBytes()
{
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Loads the library; with timings, also opens and closes the first effect and gives the
// load time and the whole time in milliseconds.
bool LoadAndOpenFirst(double* loadMs, double* totalMs)
{
  const auto start = std::chrono::steady_clock::now();
  gLibrary = std::make_unique<VstPluginLibrary>(GX_VST2_LIBRARY);
  if (!gLibrary->IsLoaded())
  {
    std::fprintf(stderr, "cannot load %s: %s\n", GX_VST2_LIBRARY, gLibrary->Error().c_str());
    return false;
  }
  *loadMs = Milliseconds(start);
  VstHostEffect effect(gLibrary->Entry());
  if (!effect.IsOpen())
    return false;
  effect.Close();
  *totalMs = Milliseconds(start);
  return true;
}

// The first effect of a process also loads the library and builds its process-wide tables:
// measured in fresh processes, several times, since one figure on a shared machine says little.
void ReportFirstOpen()
{
  constexpr int kProcesses = 7;
  std::vector<double> loads, totals;
  for (int i = 0; i < kProcesses; ++i)
  {
    int fds[2];
    if (pipe(fds) != 0)
      return;
    const pid_t child = fork();
    if (child == 0)
    {
      double times[2] = {-1.0, -1.0};
      LoadAndOpenFirst(&times[0], &times[1]);
      const ssize_t written = write(fds[1], times, sizeof times);
      _exit(written == sizeof times ? 0 : 1);
    }
    close(fds[1]);
    double times[2] = {-1.0, -1.0};
    const ssize_t got = read(fds[0], times, sizeof times);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    if (got == sizeof times && times[1] >= 0.0)
    {
      loads.push_back(times[0]);
      totals.push_back(times[1]);
    }
  }
  if (totals.empty())
    return;
  std::sort(loads.begin(), loads.end());
  std::sort(totals.begin(), totals.end());
  std::printf("first effect of a process (%zu fresh processes): load %.2f ms, load + open + close median %.2f ms, "
              "fastest %.2f ms, slowest %.2f ms (goal: under 30 ms)\n",
              totals.size(), loads[loads.size() / 2], totals[totals.size() / 2], totals.front(), totals.back());
}

void ReportMemoryPerEffect()
{
  constexpr int kExtraEffects = 8;
  std::vector<std::unique_ptr<VstHostEffect>> effects;
  effects.push_back(std::make_unique<VstHostEffect>(gLibrary->Entry()));
  effects.back()->Start(44100.0, 512);
  malloc_trim(0);
  const size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
  const long residentBefore = ResidentBytes();
  for (int i = 0; i < kExtraEffects; ++i)
  {
    effects.push_back(std::make_unique<VstHostEffect>(gLibrary->Entry()));
    effects.back()->Start(44100.0, 512);
    effects.back()->ProcessBlock(512);
  }
  const size_t heapAfter = mallinfo2().uordblks + mallinfo2().hblkhd;
  const long residentAfter = ResidentBytes();
  std::printf("one more open effect: %.2f MB of heap, %.2f MB resident (goal: under 4 MB)\n",
              static_cast<double>(heapAfter - heapBefore) / kExtraEffects / (1024.0 * 1024.0),
              static_cast<double>(residentAfter - residentBefore) / kExtraEffects / (1024.0 * 1024.0));
}

void BM_OpenAndCloseEffect(benchmark::State& state)
{
  const VstPluginEntryProc entry = gLibrary->Entry();
  for (auto _ : state)
  {
    VstHostEffect effect(entry);
    benchmark::DoNotOptimize(effect.Effect());
  }
}
BENCHMARK(BM_OpenAndCloseEffect)->Unit(benchmark::kMillisecond);

// What a host does on instantiation: open, rate, block size, resume, one block, close.
void BM_InstantiateAndClose(benchmark::State& state)
{
  const VstPluginEntryProc entry = gLibrary->Entry();
  for (auto _ : state)
  {
    VstHostEffect effect(entry);
    effect.Start(44100.0, 512);
    effect.ProcessBlock(512);
  }
}
BENCHMARK(BM_InstantiateAndClose)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  ReportFirstOpen();
  double loadMs = 0.0, totalMs = 0.0;
  if (!LoadAndOpenFirst(&loadMs, &totalMs))
    return 1;
  ReportMemoryPerEffect();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gLibrary.reset();
  return 0;
}
