#pragma once
// A key that acts when it is released (previous program, next program, rewind), showing
// its pressed frame while held. It acts only when the press began on it: a drag that
// started elsewhere and ends over the key does nothing, and neither does a press that
// leaves the key before its release. Previous and next wrap around the 64 programs; rewind
// becomes the learn target while MIDI learn is armed.
//
// Threads: the GUI thread, like every control. Engine state is read under the plug-in
// lock; a program change takes it itself (and may tell the host, so it runs without it).

#include "kit/graphics/controls/IContactControl.h"

class Gantrix;

class IMVUtilityKick : public IContactControl
{
public:
  IMVUtilityKick(Gantrix* plug, int x, int y, int tag, const IBitmap& bitmap);

  // GUI thread, any button.
  void OnMouseUp(int x, int y, const IMouseMod& mod) override;

private:
  // The program before (-1) or after (+1) the current one, wrapping around.
  int NeighbourProgram(int direction);

  Gantrix* mPlugin;
};
