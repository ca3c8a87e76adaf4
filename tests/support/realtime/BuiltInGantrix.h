#pragma once
// The plug-in library's object built into the test program itself (link gx_vst2_gantrix),
// made as the library's entry makes it, so that a test can reach its lock.

#include "vst2/VstGantrix.h"

inline AEffect* OpenBuiltInGantrix(VstHostCallback callback)
{
  IPlugVST* form = MakeVstGantrix(callback, "OpenBuiltInGantrix");
  return form ? form->GetAEffect() : nullptr;
}

inline WDL_Mutex* LockOfBuiltInGantrix(AEffect* effect)
{
  return static_cast<IPlugVST*>(effect->object)->Plug()->GetMutex();
}
