#include "IPlugVST.h"

IPlugVST::IPlugVST(const IPlugVSTInstanceInfo& info, const IPlugDescription& description)
  : IPlugBase(description), mHostCallback(info.mVSTHostCallback)
{
}

bool IPlugVST::SendMidiMsg(IMidiMsg* msg)
{
  NotifyMidiOutput(*msg);
  return false;
}
