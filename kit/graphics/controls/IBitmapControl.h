#pragma once
// A control that shows one frame of a bitmap chosen by its value:
// frame int(0.5 + value x (N - 1)) + 1, kept within 1..N (frame 1 for a value that is not
// a number). GUI thread.

#include "IControl.h"

class IBitmapControl : public IControl
{
public:
  IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                 IChannelBlend blend = IChannelBlend(IChannelBlend::kBlendNone));
  // A picture bound to no parameter.
  IBitmapControl(IPlugBase* plug, int x, int y, const IBitmap& bitmap,
                 IChannelBlend blend = IChannelBlend(IChannelBlend::kBlendNone));

  bool Draw(IGraphics* graphics) override;

  // Frame 1..N for a value 0..1 of a bitmap with n frames.
  static int FrameForValue(double value, int n);

  const IBitmap& GetBitmap() const { return mBitmap; }
  void SetBitmap(const IBitmap& bitmap) { mBitmap = bitmap; }

protected:
  IBitmap mBitmap;
};
