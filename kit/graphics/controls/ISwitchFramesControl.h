#pragma once
// A bitmap switch with one click area per frame: the area is cut into N equal bands (top
// to bottom for stacked frames, left to right for frames side by side); a click in band i
// sets the value i / (N - 1) and pushes it. GUI thread.

#include "ISwitchControl.h"

class ISwitchFramesControl : public ISwitchControl
{
public:
  ISwitchFramesControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                       bool imagesAreHorizontal = false,
                       IChannelBlend blend = IChannelBlend(IChannelBlend::kBlendNone));

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;

private:
  bool mBandsSideBySide;
};
