#pragma once
// The MIDI-learn button. A left click arms (lit) or disarms (dark) learning, or unlearning
// when the button is in its unlearn mode; a right click on the dark button swaps the modes
// and the key's picture (LEARN / UNLRN). Clicks do nothing while playback or step
// recording runs. A completed learn turns the button dark through the plug-in's GUI tick;
// the mode stays.
//
// Threads: the GUI thread, like every control. The transport state is read under the
// plug-in lock.

#include "kit/graphics/controls/ISwitchControl.h"

class Gantrix;

class IMVSwitchMidiLearn : public ISwitchControl
{
public:
  IMVSwitchMidiLearn(Gantrix* plug, int x, int y, int tag, const IBitmap& bitmap,
                     IChannelBlend blend = IChannelBlend(IChannelBlend::kBlendNone));

  // GUI thread. A double-click is a second click (the kit switch's).
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;

  // True: the button arms learning; false: unlearning.
  bool GetLearnMode() const { return mLearnMode; }

private:
  Gantrix* mPlugin;
  bool mLearnMode = true;
};
