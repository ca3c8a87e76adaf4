#pragma once
// A two-digit number drawn from the red seven-segment digits bitmap (leading zero below
// 10). The number is set by the editor, not by a parameter: SetNumber only redraws.
//
// Threads: the GUI thread, like every control.

#include "kit/graphics/controls/IControl.h"

class Gantrix;

class IMVDigitsControl : public IControl
{
public:
  // Frames of the digits bitmap: digit d is frame d + 1; the last one is a dash.
  static constexpr int kDigitFrames = 11;
  static constexpr int kDashFrame = 11;
  static constexpr int kMaxNumber = 99;

  // Loads the digits bitmap through graphics (the kit's cache shares the image).
  IMVDigitsControl(Gantrix* plug, IGraphics* graphics, const IRECT& rect, int paramIdx);

  // GUI thread.
  bool Draw(IGraphics* graphics) override;

  // Shows n, kept within 0..99; marks the control for drawing when the number changes.
  void SetNumber(int n);
  int GetNumber() const { return mNumber; }

  // Frame of a digit 0..9.
  static constexpr int DigitFrame(int digit) { return digit + 1; }

protected:
  IBitmap mDigitsBitmap;
  IRECT mTensRect;
  IRECT mUnitsRect;
  int mNumber = 0;
};
