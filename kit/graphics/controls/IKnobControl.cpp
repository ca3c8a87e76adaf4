/*
 * Turns vertical or horizontal mouse drags into value changes: the drag in pixels is divided by
 * the control's extent and by the gearing, so a larger gearing needs a longer drag.
 */
#include "IKnobControl.h"

IKnobControl::IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, EDirection direction, double gearing)
  : IControl(plug, rect, paramIdx), mDirection(direction), mGearing(gearing)
{
}

void IKnobControl::OnMouseDrag(int /*x*/, int /*y*/, int dX, int dY, const IMouseMod& mod)
{
  double gearing = mGearing;
  if (mod.S || mod.C)
    gearing *= kFineFactor;
  if (gearing == 0.0)
    return;
  if (mDirection == kVertical)
  {
    if (mRECT.H() == 0)
      return;
    // T - B is minus the height, so dragging down lowers the value. For example, height 100,
    // gearing 4 and dY 10 give 10 / -100 / 4 = -0.025.
    mValue += static_cast<double>(dY) / static_cast<double>(mRECT.T - mRECT.B) / gearing;
  }
  else
  {
    if (mRECT.W() == 0)
      return;
    mValue += static_cast<double>(dX) / static_cast<double>(mRECT.W()) / gearing;
  }
  SetDirty(true);
}
