// The plug-in library's entry points: one Gantrix object for every effect the host opens.

#include "engine/PlugFactory.h"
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
  IPlugVSTInstanceInfo info;
  info.mVSTHostCallback = hostCallback;
  // No exception may cross into the host: when the object cannot be made, the effect is not.
  Gantrix* plug = CreatePlug(info, "VSTPluginMain", [](Gantrix& made) {
    // Programs that the bank left empty become "Empty" ones holding program 0's state.
    made.EnsureDefaultPreset();
    AEffect* effect = made.GetAEffect();
    if (effect->numPrograms < 1)
      effect->numPrograms = 1;
  });
  return plug ? plug->GetAEffect() : nullptr;
}

// The legacy name of the entry. "main" cannot be defined as a C++ function of that name, so
// the symbol is given its name through the assembler.
extern "C" __attribute__((visibility("default"))) AEffect* LegacyPluginMain(VstHostCallback hostCallback) __asm__(
  "main");
extern "C" AEffect* LegacyPluginMain(VstHostCallback hostCallback)
{
  return VSTPluginMain(hostCallback);
}
