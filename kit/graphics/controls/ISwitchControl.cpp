/*
 * Steps a bitmap switch through its frames, one frame per click, wrapping back to the first.
 */
#include "ISwitchControl.h"

ISwitchControl::ISwitchControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, IChannelBlend blend)
  : IBitmapControl(plug, x, y, paramIdx, bitmap, blend)
{
}

void ISwitchControl::OnMouseDown(int /*x*/, int /*y*/, const IMouseMod& /*mod*/)
{
  mValue += mBitmap.N > 1 ? 1.0 / (mBitmap.N - 1) : 1.0;
  // With 3 frames the value goes 0, 0.5, 1, then 1.5 wraps to 0. The margin above 1 keeps a sum of
  // floating-point steps that lands just over 1 on the last frame.
  if (mValue > kWrapAbove)
    mValue = 0.0;
  SetDirty(true);
}

void ISwitchControl::OnMouseDblClick(int x, int y, const IMouseMod& mod)
{
  OnMouseDown(x, y, mod);
}
