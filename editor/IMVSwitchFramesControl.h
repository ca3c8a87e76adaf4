#pragma once
// A switch with one click area per frame (the three-position switches): a click in band i
// of N sets the value i / (N - 1). The kit's frame switch, starting from its parameter's
// value.
//
// Threads: the GUI thread, like every control.

#include "kit/graphics/controls/ISwitchFramesControl.h"

class Gantrix;

class IMVSwitchFramesControl : public ISwitchFramesControl
{
public:
  IMVSwitchFramesControl(Gantrix* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                         bool framesSideBySide = false);
};
