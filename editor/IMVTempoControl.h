#pragma once
// The tempo knob with a three-digit read-out of the tempo the sequencer runs at (the
// host's while "Sync" follows it, so it can differ from the knob). The read-out lies to
// the right of the knob and takes no clicks; it shows three dashes for a tempo it cannot
// show (1000 or more).
//
// Threads: the GUI thread, like every control. The running tempo is written by the audio
// thread: UpdateReadout takes it under the plug-in lock, and Draw shows that snapshot.
// The editor's refresh calls UpdateReadout on every GUI tick, and the knob itself when the
// user turns it, so the read-out follows the knob at once even where no refresh comes.

#include "IMVKnobMultiControlText.h"

class IMVTempoControl : public IMVKnobMultiControlText
{
public:
  static constexpr int kReadoutWidth = 42;
  static constexpr int kDashes = -1; // GetReadout when the tempo does not fit three digits
  static constexpr int kMaxReadout = 999;

  IMVTempoControl(Gantrix* plug, IGraphics* graphics, int x, int y, int paramIdx, const IBitmap& bitmap);

  // GUI thread.
  bool Draw(IGraphics* graphics) override;
  void SetDirty(bool pushParamToPlug = true) override;

  // GUI thread: takes the running tempo; marks the control for drawing only when the
  // number shown changes.
  void UpdateReadout();
  // The number shown: the running tempo rounded to an integer, or kDashes.
  int GetReadout() const { return mReadout; }
  // The number a tempo shows.
  static int ReadoutForTempo(double tempo);

private:
  IBitmap mDigitsBitmap;
  IRECT mHundredsRect;
  IRECT mTensRect;
  IRECT mUnitsRect;
  int mReadout = 0;
};
