#pragma once
// A value box that shows one of a parameter's display texts and offers them all in a menu
// (the division); with the tag kTagBankSelectMode it shows and chooses the editor's bank
// selection instead: "MANUAL SELECT" or "AUTO SELECT", and its value (1 or 0) is the
// auto-select flag it shows, which the editor's refresh keeps in step. GUI thread.

#include "kit/graphics/controls/IControl.h"

class Gantrix;

class IMVPopUpMenuControl : public IControl
{
public:
  // paramIdx: a parameter with display texts, or kTagBankSelectMode.
  IMVPopUpMenuControl(Gantrix* plug, const IRECT& rect, int paramIdx);

  // GUI thread: any button opens the menu.
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  // GUI thread.
  bool Draw(IGraphics* graphics) override;

private:
  bool IsBankSelectMode() const;
  bool AutoSelectBank() const;
  void ShowBankSelectMenu(IGraphics* graphics);
  void ShowParamMenu(IGraphics* graphics);

  Gantrix* mOwner;
  IRECT mTextRect;
};
