#pragma once
// A key that is on only while held: a press steps it on like a switch click, the release
// sets 0; both push. GUI thread.

#include "ISwitchControl.h"

class IContactControl : public ISwitchControl
{
public:
  IContactControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                  IChannelBlend blend = IChannelBlend(IChannelBlend::kBlendNone));

  void OnMouseUp(int x, int y, const IMouseMod& mod) override;
  // Released over another place: the key goes up without acting.
  void OnMouseReleasedElsewhere(const IMouseMod& mod) override;
};
