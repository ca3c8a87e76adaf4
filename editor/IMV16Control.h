#pragma once
// A value box for a whole number 1..N (the MIDI channel): the number as centred text, and a
// click that opens the menu of all N numbers, in submenus of 16 when N is larger than 16.
// GUI thread.

#include "kit/graphics/controls/IControl.h"

class IMV16Control : public IControl
{
public:
  static constexpr int kGroupSize = 16;
  static constexpr int kMaxChoices = 64;

  IMV16Control(IPlugBase* plug, const IRECT& rect, int paramIdx);

  // GUI thread: any button opens the menu.
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  // GUI thread.
  bool Draw(IGraphics* graphics) override;

private:
  IRECT mTextRect;
};
