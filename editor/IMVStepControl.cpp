/*
 * Flips its value between 0 and 1 on each click, and draws the dash frame instead of the column
 * digits while the value is 0.5 or more.
 */
#include "IMVStepControl.h"

#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"

IMVStepControl::IMVStepControl(Gantrix* plug, IGraphics* graphics, const IRECT& rect, int paramIdx)
  : IMVDigitsControl(plug, graphics, rect, paramIdx), mSkipParam(plug->GetParam(paramIdx))
{
  if (mSkipParam)
    mValue = mSkipParam->GetNormalized();
  mDblAsSingleClick = true;
  const int half = rect.W() / 2;
  mSkipMarkRect = IRECT(rect.L + half / 2 + 2, rect.T, rect.R + half, rect.B);
}

void IMVStepControl::OnMouseDown(int /*x*/, int /*y*/, const IMouseMod& /*mod*/)
{
  mValue = 1.0 - mValue;
  SetDirty(true);
}

bool IMVStepControl::Draw(IGraphics* graphics)
{
  // Values below 0.5 draw the column number through the digits control.
  if (!(mValue >= 0.5))
    return IMVDigitsControl::Draw(graphics);
  graphics->FillIRect(COLOR_TRANSPARENT, mRECT);
  graphics->DrawBitmap(mDigitsBitmap, mSkipMarkRect, kDashFrame);
  return true;
}
