#include "VstGantrix.h"

#include "engine/PlugFactory.h"

IPlugVST* MakeVstGantrix(VstHostCallback hostCallback, const char* caller)
{
  IPlugVST* form = IPlugVST::Create(hostCallback, [caller](const IPlugInstanceInfo& info) -> IPlugBase* {
    return CreatePlug(info, caller, [](Gantrix& made) {
      // Programs that the bank left empty become "Empty" ones holding program 0's state.
      made.EnsureDefaultPreset();
    });
  });
  if (form && form->GetAEffect()->numPrograms < 1)
    form->GetAEffect()->numPrograms = 1;
  return form;
}
