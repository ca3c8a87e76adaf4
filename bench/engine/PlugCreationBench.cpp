// Creating and deleting a plug-in object, as a host does when it scans.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/Gantrix.h"
#include "engine/PlugFactory.h"
#include "kit/standalone/IPlugStandalone.h"

namespace {

// The first object of the process builds the process-wide tables: measured once, alone.
void ReportFirstCreation()
{
  const auto start = std::chrono::steady_clock::now();
  delete CreatePlug(IPlugStandalone::InstanceInfo(nullptr), "PlugCreationBench");
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("first plug-in object of the process: %.2f ms (goal: under 30 ms)\n", ms);
}

void BM_CreateAndDeletePlug(benchmark::State& state)
{
  for (auto _ : state)
  {
    Gantrix* plug = CreatePlug(IPlugStandalone::InstanceInfo(nullptr), "PlugCreationBench");
    benchmark::DoNotOptimize(plug);
    delete plug;
  }
}
BENCHMARK(BM_CreateAndDeletePlug)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  ReportFirstCreation();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
