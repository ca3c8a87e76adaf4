#pragma once
// The controller-target box of "Control A" or "Control B": shows where the steps' values
// go (a synthesizer parameter, a MIDI controller by name, or "off"). A left click opens the
// menu of the 137 targets; a right click opens the row menu of the box's step row, whose
// items the editor layout puts into GetRowMenu. GUI thread.

#include "kit/graphics/IPopupMenu.h"
#include "kit/graphics/controls/IControl.h"

class Gantrix;

class IMVMidiCCControl : public IControl
{
public:
  // The row menu's first items set the row to their value; the others add to it.
  static constexpr int kNumSetItems = 3;

  // paramIdx: kControlA or kControlB.
  IMVMidiCCControl(Gantrix* plug, const IRECT& rect, int paramIdx);

  // The row menu, for the editor layout to fill with ValuePopupMenuItem entries.
  IPopupMenu* GetRowMenu() { return &mRowMenu; }

  // GUI thread: left button alone the target menu, right button the row menu.
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  // GUI thread.
  bool Draw(IGraphics* graphics) override;

private:
  void ShowTargetMenu(IGraphics* graphics);
  void ShowRowMenu(IGraphics* graphics, int x);

  Gantrix* mOwner;
  IRECT mTextRect;
  IPopupMenu mRowMenu;
};
