#pragma once
// The program box: the current program's number ("00".."63") and name in two text boxes.
// A click on the number opens the menu of all programs and changes to the picked one; a
// click on the name opens a text entry over it with the whole name (typing stops at 27
// characters), and the confirmed text renames the current program, which also takes the
// current state. GUI thread; menus are modal there.

#include "kit/base/WDL_String.h"
#include "kit/graphics/controls/IControl.h"

class Gantrix;

class IMVPresetMenu : public IControl
{
public:
  static constexpr int kNameLength = 27;     // shown characters of a name, and typed ones
  static constexpr int kProgramsPerGroup = 16;

  IMVPresetMenu(Gantrix* plug, const IRECT& numberRect, const IRECT& nameRect);

  // GUI thread: the name box opens the text entry, the number box the program menu.
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  // GUI thread.
  bool Draw(IGraphics* graphics) override;
  // GUI thread: the text confirmed in the name entry.
  void TextFromTextEntry(const char* text) override;

  void ShowProgramMenu();

private:
  Gantrix* mOwner;
  WDL_String mNumberText;
  WDL_String mNameText;
  IRECT mNumberRect;
  IRECT mNameRect;
};
