#pragma once
// The kit's base for the VST2 plug-in library: translates between the host's VST2 calls
// and IPlugBase.

#include "kit/plug/IPlugBase.h"

struct IPlugVSTInstanceInfo
{
  void* mVSTHostCallback = nullptr;
};

class IPlugVST : public IPlugBase
{
public:
  IPlugVST(const IPlugVSTInstanceInfo& info, const IPlugDescription& description);

  bool SendMidiMsg(IMidiMsg* msg) override;

private:
  void* mHostCallback;
};
