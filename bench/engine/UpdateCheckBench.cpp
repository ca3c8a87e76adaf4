// The update check against a server on 127.0.0.1 that accepts and never answers: how long
// giving up a check that waits takes (what closing the editor or the plug-in waits for).

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/options/UpdateCheckWorker.h"
#include "support/TestHttpServer.h"

namespace {

void BM_AbandonAnUpdateCheckThatWaits(benchmark::State& state)
{
  TestHttpServer server(TestHttpServer::Silence());
  UpdateCheckSettings settings;
  settings.mVersionQueryUrl = server.Url("/zozev/version/?file=gantrix");
  settings.mLimits.mTotalTimeoutMs = 600000;
  UpdateCheckWorker worker;
  size_t asked = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    worker.Start(settings, {});
    ++asked;
    while (server.Requests().size() < asked)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state.ResumeTiming();
    worker.Abandon();
  }
}
BENCHMARK(BM_AbandonAnUpdateCheckThatWaits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
