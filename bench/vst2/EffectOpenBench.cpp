// Opening and closing a Gantrix effect through the plug-in library, as a host does when it
// scans or instantiates, and the memory one more open effect costs.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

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

// The first effect of the process also loads the library and builds its process-wide tables.
bool ReportFirstOpen()
{
  const auto start = std::chrono::steady_clock::now();
  gLibrary = std::make_unique<VstPluginLibrary>(GX_VST2_LIBRARY);
  if (!gLibrary->IsLoaded())
  {
    std::fprintf(stderr, "cannot load %s: %s\n", GX_VST2_LIBRARY, gLibrary->Error().c_str());
    return false;
  }
  const double loaded = Milliseconds(start);
  {
    VstHostEffect effect(gLibrary->Entry());
    if (!effect.IsOpen())
      return false;
  }
  std::printf("first effect of the process: load %.2f ms, load + open + close %.2f ms (goal: under 30 ms)\n", loaded,
              Milliseconds(start));
  return true;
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
  if (!ReportFirstOpen())
    return 1;
  ReportMemoryPerEffect();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gLibrary.reset();
  return 0;
}
