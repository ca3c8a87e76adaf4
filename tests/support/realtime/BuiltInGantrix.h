#pragma once
// The plug-in library's object built into the test program itself (link gx_plug_vst2), made
// as the library's entry makes it, so that a test can reach its lock.

#include "engine/PlugFactory.h"
#include "kit/vst2/IPlugVST.h"

inline AEffect* OpenBuiltInGantrix(VstHostCallback callback)
{
  IPlugVSTInstanceInfo info;
  info.mVSTHostCallback = callback;
  Gantrix* plug = CreatePlug(info, "OpenBuiltInGantrix", [](Gantrix& made) {
    made.EnsureDefaultPreset();
    if (made.GetAEffect()->numPrograms < 1)
      made.GetAEffect()->numPrograms = 1;
  });
  return plug ? plug->GetAEffect() : nullptr;
}

inline WDL_Mutex* LockOfBuiltInGantrix(AEffect* effect)
{
  return static_cast<IPlugVST*>(effect->object)->GetMutex();
}
