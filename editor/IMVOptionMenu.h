#pragma once
// An invisible click area over a label of the background picture that opens the menu it
// holds. With kTagOptionMenu it is the main option menu (programs, banks, the startup
// bank, settings, going online), built here; with a row-menu tag (kTagRowMenuSkip ..
// kTagRowMenuMute) it is the row menu of a step row, whose items the editor layout appends
// through GetMenu and whose picks become row operations on the shown bank. GUI thread; the
// menus are modal there.

#include <functional>

#include "kit/graphics/IPopupMenu.h"
#include "kit/graphics/controls/IControl.h"

class Gantrix;

class IMVOptionMenu : public IControl
{
public:
  // Receives the main menu's commands (RunOptionCommand unless replaced).
  using CommandHandler = std::function<void(Gantrix* plug, IGraphics* graphics, IControl* menu, int command)>;

  IMVOptionMenu(Gantrix* plug, const IRECT& rect, int tag);

  // The control's menu, for the editor layout to fill.
  IPopupMenu* GetMenu() { return &mMenu; }
  // Replaces the receiver of the main menu's commands (tests watch the numbers with it).
  void SetCommandHandler(CommandHandler handler) { mCommandHandler = std::move(handler); }

  // GUI thread: any button opens the menu under the click area at the mouse's x.
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  // GUI thread: draws nothing over the background.
  bool Draw(IGraphics* graphics) override;

  void ShowMenu(int x, int y);

private:
  void BuildMainMenu();
  // The items whose state the engine changes between two openings.
  void RefreshMainMenu();
  void RunMainMenuPick(IGraphics* graphics, IPopupMenu* picked);
  void RunRowMenuPick(IPopupMenu* picked);

  IPopupMenu mMenu;
  Gantrix* mOwner;
  CommandHandler mCommandHandler;
};
