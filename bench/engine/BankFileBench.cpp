// Loading and saving a 64-program bank file (goal: under 10 ms each), with real files in a
// private temporary folder.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Gantrix.h"
#include "engine/PlugFactory.h"
#include "kit/standalone/IPlugStandalone.h"

namespace {

struct BankFileSetup
{
  BankFileSetup()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "gantrix-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      std::abort();
    mFolder = pattern;
    mPath = mFolder + "/bank.fxb";
    mPlug = CreatePlug(IPlugStandalone::InstanceInfo(nullptr), "BankFileBench");
    // Every program holds a state, as in a bank a user has worked on.
    for (int i = 0; i < mPlug->NPresets(); ++i)
      mPlug->ChangeProgram(i);
    mPlug->ChangeProgram(0);
    if (!mPlug->SaveBankAsFXB(WDL_String(mPath.c_str())))
      std::abort();
  }
  ~BankFileSetup()
  {
    delete mPlug;
    std::filesystem::remove_all(mFolder);
  }

  std::string mFolder;
  std::string mPath;
  Gantrix* mPlug = nullptr;
};

BankFileSetup& Setup()
{
  static BankFileSetup setup;
  return setup;
}

void BM_LoadBankFile(benchmark::State& state)
{
  BankFileSetup& setup = Setup();
  const WDL_String path(setup.mPath.c_str());
  for (auto _ : state)
  {
    if (!setup.mPlug->LoadBankFromFXB(path))
      state.SkipWithError("the bank file did not load");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(setup.mPath));
}
BENCHMARK(BM_LoadBankFile)->Unit(benchmark::kMillisecond);

void BM_SaveBankFile(benchmark::State& state)
{
  BankFileSetup& setup = Setup();
  const WDL_String path(setup.mPath.c_str());
  for (auto _ : state)
  {
    if (!setup.mPlug->SaveBankAsFXB(path))
      state.SkipWithError("the bank file was not saved");
  }
}
BENCHMARK(BM_SaveBankFile)->Unit(benchmark::kMillisecond);

} // namespace
