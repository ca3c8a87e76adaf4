/*
 * Draws a number from 0 to 99 as two frames of the digits bitmap, tens on the left and units from
 * the middle on; only SetNumber changes it, and it only redraws.
 */
#include "IMVDigitsControl.h"

#include <algorithm>

#include "editor/Bitmaps.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"

IMVDigitsControl::IMVDigitsControl(Gantrix* plug, IGraphics* graphics, const IRECT& rect, int paramIdx)
  : IControl(plug, rect, paramIdx, IChannelBlend(IChannelBlend::kBlendNone))
{
  mDisablePrompt = false;
  mDigitsBitmap = graphics->LoadIBitmap(kBitmapDigits, "resources/img/digits.png", kDigitFrames, false);
  const int half = rect.W() / 2;
  mTensRect = IRECT(rect.L + 2, rect.T, rect.R + half, rect.B);
  mUnitsRect = IRECT(rect.L + half, rect.T, rect.R, rect.B);
}

bool IMVDigitsControl::Draw(IGraphics* graphics)
{
  // The fill is fully transparent: the black field of the background shows through.
  graphics->FillIRect(COLOR_TRANSPARENT, mRECT);
  // For 7 the tens digit is 0 (frame 1) and the units digit is 7 (frame 8), so the leading zero
  // always shows.
  graphics->DrawBitmap(mDigitsBitmap, mTensRect, DigitFrame(mNumber / 10));
  graphics->DrawBitmap(mDigitsBitmap, mUnitsRect, DigitFrame(mNumber % 10));
  return true;
}

void IMVDigitsControl::SetNumber(int n)
{
  // 123 becomes 99 and -5 becomes 0; an unchanged number returns without a redraw.
  n = std::clamp(n, 0, kMaxNumber);
  if (n == mNumber)
    return;
  mNumber = n;
  // False marks the control for drawing without passing any value to the plug-in.
  SetDirty(false);
}
