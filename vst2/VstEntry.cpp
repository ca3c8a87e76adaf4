// The plug-in library's entry points: one Gantrix object for every effect the host opens.

#include <cstdio>
#include <exception>
#include <new>

#include "engine/Gantrix.h"
#include "kit/base/WDL_Mutex.h"
#include "kit/platform/Module.h"
#include "kit/vst2/VstAbi.h"

namespace {

// The library's load-time entry: any address inside the library identifies its module.
__attribute__((constructor)) void OnLibraryLoad()
{
  gModuleInstance = reinterpret_cast<ModuleHandle>(&OnLibraryLoad);
}

} // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(VstHostCallback hostCallback)
{
  // One construction at a time: the engine's process-wide tables are built by the first.
  static WDL_Mutex entryMutex;
  WDL_MutexLock lock(&entryMutex);

  IPlugVSTInstanceInfo info;
  info.mVSTHostCallback = hostCallback;
  Gantrix* plug = nullptr;
  try
  {
    plug = new (std::nothrow) Gantrix(info);
    if (!plug)
      return nullptr;
    plug->EnsureDefaultPreset();
  }
  catch (const std::exception& e)
  {
    // No exception may cross into the host: the effect is simply not created.
    std::fprintf(stderr, "VSTPluginMain: the plug-in could not be created: %s\n", e.what());
    delete plug;
    return nullptr;
  }
  catch (...)
  {
    std::fprintf(stderr, "VSTPluginMain: the plug-in could not be created\n");
    delete plug;
    return nullptr;
  }
  AEffect* effect = plug->GetAEffect();
  if (effect->numPrograms < 1)
    effect->numPrograms = 1;
  return effect;
}

// The legacy name of the entry. "main" cannot be defined as a C++ function of that name, so
// the symbol is given its name through the assembler.
extern "C" __attribute__((visibility("default"))) AEffect* LegacyPluginMain(VstHostCallback hostCallback) __asm__(
  "main");
extern "C" AEffect* LegacyPluginMain(VstHostCallback hostCallback)
{
  return VSTPluginMain(hostCallback);
}
