/*
 * Makes a switch key spring back: a release over the control or anywhere else sets the value to 0
 * and pushes it to the plug-in.
 */
#include "IContactControl.h"

IContactControl::IContactControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                                 IChannelBlend blend)
  : ISwitchControl(plug, x, y, paramIdx, bitmap, blend)
{
}

void IContactControl::OnMouseUp(int /*x*/, int /*y*/, const IMouseMod& /*mod*/)
{
  mValue = 0.0;
  SetDirty(true);
}

void IContactControl::OnMouseReleasedElsewhere(const IMouseMod& /*mod*/)
{
  IContactControl::OnMouseUp(0, 0, IMouseMod());
}
