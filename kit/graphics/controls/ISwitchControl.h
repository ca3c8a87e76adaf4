#pragma once
// A bitmap switch: each click steps the value by 1 / (N - 1) (by 1 for fewer than two
// frames) and wraps to 0 above 1.001, then pushes it. A double-click is a second click.
// GUI thread.

#include "IBitmapControl.h"

class ISwitchControl : public IBitmapControl
{
public:
  ISwitchControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                 IChannelBlend blend = IChannelBlend(IChannelBlend::kBlendNone));

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;

  static constexpr double kWrapAbove = 1.001;
};
