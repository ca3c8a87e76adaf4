/*
 * Arms MIDI learn or unlearn. A left click toggles the switch through the kit and arms the current
 * mode, and a right click while it is off swaps between learn and unlearn and loads the matching
 * picture. Clicks do nothing while the engine plays or records.
 */
#include "IMVSwitchMidiLearn.h"

#include "editor/Bitmaps.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"

IMVSwitchMidiLearn::IMVSwitchMidiLearn(Gantrix* plug, int x, int y, int tag, const IBitmap& bitmap,
                                       IChannelBlend blend)
  : ISwitchControl(plug, x, y, tag, bitmap, blend), mPlugin(plug)
{
}

void IMVSwitchMidiLearn::OnMouseDown(int x, int y, const IMouseMod& mod)
{
  // The lock covers the whole handler, including the kit toggle and the bitmap load.
  WDL_MutexLock lock(mPlugin->GetMutex());
  if (mPlugin->IsPlaying() || mPlugin->IsRecording())
    return;

  if (mod.L)
  {
    ISwitchControl::OnMouseDown(x, y, mod);
    // Reads the value after the kit's toggle, so it gives the new state.
    const bool on = mValue > 0.0;
    if (mLearnMode)
      mPlugin->SetMidiLearn(on);
    else
      mPlugin->SetMidiUnlearn(on);
    return;
  }
  // The mode changes only while nothing is armed.
  if (mod.R && mValue == 0.0)
  {
    IGraphics* graphics = GetGUI();
    if (!graphics)
      return;
    mLearnMode = !mLearnMode;
    const int id = mLearnMode ? kBitmapLearn : kBitmapUnlearn;
    // Loads the new picture with the frame count recorded for its bitmap id.
    SetBitmap(graphics->LoadIBitmap(id, mLearnMode ? "resources/img/learn.png" : "resources/img/unlearn.png",
                                    GetBitmapInfo(id).mFrames, false));
    SetDirty(true);
  }
}
