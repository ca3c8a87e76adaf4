/*
 * Picks a switch frame directly from where the click falls instead of stepping through the frames.
 */
#include "ISwitchFramesControl.h"

ISwitchFramesControl::ISwitchFramesControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                                           bool imagesAreHorizontal, IChannelBlend blend)
  : ISwitchControl(plug, x, y, paramIdx, bitmap, blend), mBandsSideBySide(imagesAreHorizontal)
{
}

void ISwitchFramesControl::OnMouseDown(int x, int y, const IMouseMod& /*mod*/)
{
  const int n = mBitmap.N;
  // Fewer than two frames would make n - 1 zero in the division below.
  if (n < 2)
    return;
  const int extent = mBandsSideBySide ? mRECT.W() : mRECT.H();
  const int offset = mBandsSideBySide ? x - mRECT.L : y - mRECT.T;
  if (extent <= 0)
    return;
  // For example, height 90, n = 3 and a click 45 pixels down give 45 * 3 / 90 = band 1, value 0.5.
  // The clamp keeps clicks at or past the edge in the first or last band.
  int band = offset * n / extent;
  band = band < 0 ? 0 : band >= n ? n - 1 : band;
  mValue = static_cast<double>(band) / (n - 1);
  SetDirty(true);
}
