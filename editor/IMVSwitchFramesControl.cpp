/*
 * Starts the kit's frame switch from its parameter's normalised value, so the first frame drawn
 * matches the parameter; a negative tag leaves the kit's start value.
 */
#include "IMVSwitchFramesControl.h"

#include "engine/Gantrix.h"

IMVSwitchFramesControl::IMVSwitchFramesControl(Gantrix* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                                               bool framesSideBySide)
  : ISwitchFramesControl(plug, x, y, paramIdx, bitmap, framesSideBySide, IChannelBlend(IChannelBlend::kBlendNone))
{
  // Normalised: a three-value parameter's plain value 2 would lie outside 0..1.
  if (const IParam* param = paramIdx >= 0 ? plug->GetParam(paramIdx) : nullptr)
    mValue = param->GetNormalized();
}
