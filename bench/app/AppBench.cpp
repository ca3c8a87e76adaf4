// The stand-alone program: the audio callback's cost per device buffer with the synthesizer
// on, the time from starting the program to its window on the screen, the time a second
// start takes to hand over to the running program, and the xruns of a
// minute of playing on a JACK dummy server at 128 frames (the servers are private; Xvfb,
// jackd needed).

#include <benchmark/benchmark.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <thread>
#include <vector>

#include "AudioRenderer.h"
#include "Diagnostics.h"
#include "app_rig/GantrixProcess.h"
#include "app_rig/JackTestClient.h"
#include "app_rig/PrivateServers.h"
#include "engine/Gantrix.h"
#include "engine/PlugFactory.h"
#include "kit/standalone/IPlugStandalone.h"
#include "kit_graphics_x11/XvfbServer.h"

namespace {

using namespace std::chrono_literals;

constexpr double kSampleRate = 44100.0;
constexpr int kBlockFrames = 32; // the default signal vector size
constexpr int kSixtyFourthNotes = 19;

// A folder of this run's scratch root, which goes when the run ends.
std::string Scratch(const char* name)
{
  static const struct ScratchRoot
  {
    std::string mPath = (std::filesystem::temp_directory_path() / "gantrix-bench-XXXXXX").string();
    ScratchRoot() { mkdtemp(mPath.data()); }
    ~ScratchRoot()
    {
      std::error_code ignored;
      std::filesystem::remove_all(mPath, ignored);
    }
  } root;
  const std::string folder = root.mPath + "/" + name;
  std::filesystem::create_directories(folder);
  return folder;
}

XvfbServer* Xvfb()
{
  static std::unique_ptr<XvfbServer> server = [] {
    auto xvfb = std::make_unique<XvfbServer>();
    return xvfb->Start() ? std::move(xvfb) : nullptr;
  }();
  return server.get();
}

// The callback of one stream with a plug-in that plays 1/64 steps on the synthesizer with
// its filter envelope and resonance up, in 32-frame blocks.
void AudioCallback(benchmark::State& state)
{
  const unsigned frames = static_cast<unsigned>(state.range(0));
  std::unique_ptr<Gantrix> plug(CreatePlug(IPlugStandalone::InstanceInfo(nullptr), "AppBench"));
  auto set = [&](int param, double value) {
    plug->GetParam(param)->Set(value);
    plug->OnParamChange(param);
  };
  set(kSynthOnOff, 1.0);
  set(kSynthFilterEnv, 0.5);
  set(kSynthResonance, 0.7);
  set(kDivision, kSixtyFourthNotes);
  plug->ChangeBlockSize(kBlockFrames);
  plug->ChangeSampleRate(kSampleRate);
  plug->Resume();
  plug->Start();
  Diagnostics diagnostics;
  AudioRenderer renderer(diagnostics);
  renderer.Prepare(plug.get(), kBlockFrames);
  std::vector<double> buffer(2 * frames);
  for (unsigned i = 0; i < AudioRenderer::kSilentBuffers; ++i)
    renderer.Render(buffer.data(), frames, false);
  for (auto _ : state)
  {
    renderer.Render(buffer.data(), frames, false);
    benchmark::DoNotOptimize(buffer.data());
  }
  // Seconds of audio per second of CPU: the inverse is the share of one core the stream takes.
  state.counters["realtime_x"] =
    benchmark::Counter(static_cast<double>(frames) / kSampleRate * static_cast<double>(state.iterations()),
                       benchmark::Counter::kIsRate);
}
BENCHMARK(AudioCallback)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

// From the start of the process to its main window mapped, with a stream opening on
// PulseAudio (0, the default settings) or on JACK (1).
void StartToWindowShown(benchmark::State& state)
{
  if (!Xvfb())
  {
    state.SkipWithError("Xvfb is needed");
    return;
  }
  const bool jack = state.range(0) != 0;
  PrivateJackServer jackServer;
  PrivatePulseServer pulseServer;
  const bool serverUp = jack ? jackServer.Start(PrivateJackServer::StableName("bench-start"), 512,
                                               Scratch("jack-start") + "/jackd.log")
                            : pulseServer.Start(Scratch("pulse-start"));
  if (!serverUp)
  {
    state.SkipWithError("the audio server does not start");
    return;
  }
  for (auto _ : state)
  {
    state.PauseTiming();
    GantrixProcess program(Scratch("start"), Xvfb()->Display());
    if (jack)
      program.SetJackServer(jackServer.Name());
    else
      program.SetPulseServer(pulseServer.Address());
    program.WriteIni(jack ? "[audio]\ndriver=1\n" : "[audio]\ndriver=0\n");
    state.ResumeTiming();
    const auto started = std::chrono::steady_clock::now();
    program.Start();
    const bool shown = program.WaitForWindow() != 0;
    const auto elapsed = std::chrono::steady_clock::now() - started;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    state.PauseTiming();
    if (!shown)
      state.SkipWithError("the window did not appear");
    program.CloseAndWait();
    state.ResumeTiming();
  }
}
BENCHMARK(StartToWindowShown)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// A second start while the program runs with its window minimised: from the start of the
// second process to its end, by which it has brought the first window back.
void SecondStartHandsOver(benchmark::State& state)
{
  if (!Xvfb())
  {
    state.SkipWithError("Xvfb is needed");
    return;
  }
  const std::string folder = Scratch("hand-over");
  GantrixProcess first(folder, Xvfb()->Display());
  first.WriteIni("[audio]\ndriver=0\n");
  first.Start("first.log");
  const GantrixProcess::Window window = first.WaitForWindow();
  if (!window)
  {
    state.SkipWithError("the window did not appear");
    return;
  }
  for (auto _ : state)
  {
    state.PauseTiming();
    first.Unmap(window);
    while (first.IsMapped(window))
      std::this_thread::sleep_for(5ms);
    GantrixProcess second(folder, Xvfb()->Display());
    state.ResumeTiming();
    const auto started = std::chrono::steady_clock::now();
    second.Start("second.log");
    const bool ended = second.Process().WaitExit(20s) == 0;
    const auto elapsed = std::chrono::steady_clock::now() - started;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    if (!ended || !first.IsMapped(window))
    {
      state.SkipWithError("the second start did not hand over");
      break;
    }
  }
  first.CloseAndWait();
}
BENCHMARK(SecondStartHandsOver)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// A minute on a JACK dummy server at 128 frames: the xruns the server reports with the
// program playing (the synthesizer on, a loud program; argument 1) and, for comparison on
// the same machine, with only the test's own client (argument 0). The server runs without
// real-time scheduling, as in the tests: on a busy machine it reports xruns of its own.
void XrunsInAMinute(benchmark::State& state)
{
  if (!Xvfb())
  {
    state.SkipWithError("Xvfb is needed");
    return;
  }
  const bool withProgram = state.range(0) != 0;
  PrivateJackServer server;
  if (!server.Start(PrivateJackServer::StableName("bench-xruns"), 128, Scratch("jack-xruns") + "/jackd.log"))
  {
    state.SkipWithError("jackd does not start");
    return;
  }
  for (auto _ : state)
  {
    JackTestClient client(server.Name());
    GantrixProcess program(Scratch("xruns"), Xvfb()->Display());
    if (withProgram)
    {
      program.SetJackServer(server.Name());
      program.WriteIni("[audio]\ndriver=1\niovs=128\nsigvs=32\n[midi]\nindev=" + client.Port("midi_out") +
                       "\n[MIDI Control]\nCC20=2110\nCC21=0\n");
      program.Start();
      if (!program.WaitForWindow())
      {
        state.SkipWithError("the window did not appear");
        break;
      }
      std::this_thread::sleep_for(1s);
      client.Send({0xC0, 13});
      client.Send({0xB0, 21, 127});
      client.Send({0xB0, 20, 127});
    }
    const long before = client.Xruns();
    std::this_thread::sleep_for(60s);
    state.counters["server_xruns"] = static_cast<double>(client.Xruns() - before);
    if (!withProgram)
      continue;
    program.CloseAndWait();
    long underflows = 0;
    const std::string log = program.Process().Log();
    const std::regex counted("Stream underflow detected! \\((\\d+) callbacks\\)");
    for (auto match = std::sregex_iterator(log.begin(), log.end(), counted); match != std::sregex_iterator(); ++match)
      underflows += std::stol((*match)[1]);
    state.counters["program_underflows"] = static_cast<double>(underflows);
  }
}
BENCHMARK(XrunsInAMinute)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
