/*
 * Turns a completed press on a kick key into the command of the tag it was built with. The key's
 * value is read before the base release so the check sees the press, and tags other than the three
 * commands only release the key.
 */
#include "IMVUtilityKick.h"

#include "engine/Gantrix.h"

namespace {

constexpr int kNumPrograms = 64;

} // namespace

IMVUtilityKick::IMVUtilityKick(Gantrix* plug, int x, int y, int tag, const IBitmap& bitmap)
  : IContactControl(plug, x, y, tag, bitmap, IChannelBlend(IChannelBlend::kBlendNone)), mPlugin(plug)
{
}

void IMVUtilityKick::OnMouseUp(int x, int y, const IMouseMod& mod)
{
  // Only a press on this key put it down (the release elsewhere puts it up again).
  const bool pressedHere = mValue >= 0.5;
  IContactControl::OnMouseUp(x, y, mod);
  if (!pressedHere)
    return;

  switch (mParamIdx)
  {
  case kTagPrevProgram: mPlugin->ChangeProgram(NeighbourProgram(-1)); break;
  case kTagNextProgram: mPlugin->ChangeProgram(NeighbourProgram(+1)); break;
  case kTagRewind:
  {
    // One lock covers both the learn check and the action, so learn cannot be armed or disarmed
    // between them.
    WDL_MutexLock lock(mPlugin->GetMutex());
    if (mPlugin->IsMidiLearnActive())
      mPlugin->LearnTarget(-kTagRewind);
    else
      mPlugin->Rewind();
    break;
  }
  default: break;
  }
}

int IMVUtilityKick::NeighbourProgram(int direction)
{
  int program = 0;
  {
    WDL_MutexLock lock(mPlugin->GetMutex());
    program = mPlugin->GetCurrentPresetIdx() + direction;
  }
  // With the current program at 0 and direction -1, program is -1 and becomes 63; at 63 and +1 it
  // is 64 and becomes 0.
  if (program < 0)
    return kNumPrograms - 1;
  return program >= kNumPrograms ? 0 : program;
}
