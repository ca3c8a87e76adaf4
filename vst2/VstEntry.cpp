// The plug-in library's entry points: one Gantrix object in its VST2 form for every effect
// the host opens.

#include "VstGantrix.h"
#include "kit/platform/Module.h"

namespace {

// The library's load-time entry: any address inside the library identifies its module.
__attribute__((constructor)) void OnLibraryLoad()
{
  gModuleInstance = reinterpret_cast<ModuleHandle>(&OnLibraryLoad);
}

} // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(VstHostCallback hostCallback)
{
  // No exception may cross into the host: when the object cannot be made, the effect is not.
  IPlugVST* form = MakeVstGantrix(hostCallback, "VSTPluginMain");
  return form ? form->GetAEffect() : nullptr;
}

// The legacy name of the entry. "main" cannot be defined as a C++ function of that name, so
// the symbol is given its name through the assembler.
extern "C" __attribute__((visibility("default"))) AEffect* LegacyPluginMain(VstHostCallback hostCallback) __asm__(
  "main");
extern "C" AEffect* LegacyPluginMain(VstHostCallback hostCallback)
{
  return VSTPluginMain(hostCallback);
}
