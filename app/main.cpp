// The stand-alone program: one instance per user, the settings file, then the application
// until its window is closed or it is told to stop (SIGTERM, SIGINT).
//
// Exit codes: 0 after a normal run and after handing over to a running instance; 1 when it
// cannot run (no display, no settings folder, the lock file or the plug-in failed, an
// unexpected error).

#include <chrono>
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "Application.h"
#include "InstanceLock.h"
#include "MainWindow.h"
#include "SettingsIni.h"
#include "StopSignals.h"
#include "kit/graphics/IGraphics.h"
#include "kit/platform/UserFolders.h"

namespace {

constexpr auto kHandOverTime = std::chrono::milliseconds(1500);
constexpr auto kHandOverPoll = std::chrono::milliseconds(50);

// The program owns its process: texts are UTF-8 from here on, before any thread starts.
void SetProcessLocale()
{
  if (!std::setlocale(LC_ALL, "en_US.UTF-8"))
    std::setlocale(LC_ALL, "C.UTF-8");
}

// Brings the running instance's window to the front. The instance may still be starting:
// its window is looked for until it appears or the hand-over time is up.
void HandOver(const InstanceLock& lock)
{
  const auto end = std::chrono::steady_clock::now() + kHandOverTime;
  do
  {
    if (RaiseProgramWindow(kMainWindowClass, lock.HolderPid()))
      return;
    std::this_thread::sleep_for(kHandOverPoll);
  } while (std::chrono::steady_clock::now() < end);
}

int Run(const std::atomic<bool>& stop)
{
  InstanceLock lock(InstanceLock::DefaultPath());
  switch (lock.Acquire())
  {
    case InstanceLock::EResult::kHeldElsewhere:
      HandOver(lock);
      return 0;
    case InstanceLock::EResult::kFailed:
      std::fprintf(stderr, "gantrix: %s\n", lock.Error().c_str());
      return 1;
    case InstanceLock::EResult::kAcquired:
      if (!lock.Error().empty())
        std::fprintf(stderr, "gantrix: %s\n", lock.Error().c_str());
      break;
  }

  std::string displayError;
  if (!DisplayAvailable(&displayError))
  {
    std::fprintf(stderr, "gantrix: %s. Gantrix needs an X display (set DISPLAY).\n", displayError.c_str());
    return 1;
  }

  const std::string configFolder = GetUserConfigFolder();
  if (configFolder.empty())
  {
    std::fprintf(stderr, "could not retrieve the user's application data directory!\n");
    return 1;
  }
  AppSettings settings;
  const std::string iniPath = PrepareSettingsFile(configFolder, &settings);

  Application application(iniPath, settings);
  if (!application.Start())
    return 1;
  if (!application.Run(stop))
  {
    std::fprintf(stderr, "gantrix: the main window cannot be opened\n");
    return 1;
  }
  application.Shutdown();
  return 0;
}

} // namespace

int main()
{
  SetProcessLocale();
  const std::atomic<bool>& stop = InstallStopSignals();
  try
  {
    return Run(stop);
  }
  catch (const std::exception& error)
  {
    std::fprintf(stderr, "gantrix: unexpected error: %s\n", error.what());
  }
  catch (...)
  {
    std::fprintf(stderr, "gantrix: unexpected error\n");
  }
  return 1;
}
