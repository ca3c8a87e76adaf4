#include "IBitmapControl.h"

#include "kit/graphics/IGraphics.h"

IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, IChannelBlend blend)
  : IControl(plug, IRECT(x, y, x + bitmap.FrameWidth(), y + bitmap.FrameHeight()), paramIdx, blend), mBitmap(bitmap)
{
}

IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, const IBitmap& bitmap, IChannelBlend blend)
  : IBitmapControl(plug, x, y, -1, bitmap, blend)
{
}

int IBitmapControl::FrameForValue(double value, int n)
{
  // A value that is not a number, or far outside 0..1, must not reach the conversion to
  // int (undefined) nor pick a frame outside the strip.
  if (n < 2 || !(value > 0.0))
    return 1;
  if (value >= 1.0)
    return n;
  const int frame = static_cast<int>(0.5 + value * (n - 1)) + 1;
  return frame < 1 ? 1 : frame > n ? n : frame;
}

bool IBitmapControl::Draw(IGraphics* graphics)
{
  return graphics->DrawBitmap(mBitmap, mRECT, FrameForValue(mValue, mBitmap.N), &mBlend);
}
