// The plug-in library's entry points.

#include "kit/platform/Module.h"

namespace {

// The library's load-time entry: any address inside the library identifies its module.
__attribute__((constructor)) void OnLibraryLoad()
{
  gModuleInstance = reinterpret_cast<ModuleHandle>(&OnLibraryLoad);
}

} // namespace

extern "C" __attribute__((visibility("default"))) void* VSTPluginMain(void* /*hostCallback*/)
{
  // The effect record arrives with the VST2 wrapper.
  return nullptr;
}

extern "C" __attribute__((visibility("default"))) void* main_plugin(void* hostCallback) __asm__("main");
extern "C" void* main_plugin(void* hostCallback)
{
  return VSTPluginMain(hostCallback);
}
