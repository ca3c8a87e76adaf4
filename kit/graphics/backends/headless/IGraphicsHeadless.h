#pragma once
// The window system of tests: no display. Synthetic mouse and keys with a simulated
// clock, scripted answers to pop-up menus, message boxes and file prompts, a record of what
// was shown and drawn, and pixel reads of the frame buffer. GUI thread (the test's).

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IGraphicsPlatform.h"

class IPopupMenu;

class IGraphicsHeadless : public IGraphicsPlatform
{
public:
  // A menu as it was shown: its items and their submenus.
  struct MenuItemRecord
  {
    std::string mText;
    int mFlags = 0;
    std::vector<MenuItemRecord> mSubmenu;
    bool mHasSubmenu = false;
  };
  struct MenuRecord
  {
    int mX = 0, mY = 0;
    std::vector<MenuItemRecord> mItems;
  };
  struct MessageBoxRecord
  {
    std::string mText, mTitle;
    int mType = 0;
    int mAnswer = 0;
  };
  struct FilePromptRecord
  {
    std::string mFile, mFolder, mExtensions;
    EFileAction mAction = kFileOpen;
  };

  // Installs itself as the graphics object's window system and returns itself.
  static IGraphicsHeadless* Install(IGraphics* graphics);
  explicit IGraphicsHeadless(IGraphics* graphics);

  // ---- Synthetic input. Buttons default to the left one. ----
  void MouseDown(int x, int y, IMouseMod mod = IMouseMod(true));
  void MouseUp(int x, int y, IMouseMod mod = IMouseMod(true));
  void MouseMove(int x, int y, IMouseMod mod = IMouseMod(true));
  void Click(int x, int y, IMouseMod mod = IMouseMod(true));
  // Two clicks within the double-click time.
  void DoubleClick(int x, int y, IMouseMod mod = IMouseMod(true));
  // Press at (x0, y0), move in steps to (x1, y1), release.
  void Drag(int x0, int y0, int x1, int y1, int steps = 4, IMouseMod mod = IMouseMod(true));
  void Wheel(int x, int y, int notches, IMouseMod mod = IMouseMod());
  void Key(EKey key);
  void Type(const char* utf8);
  // Moves the simulated clock on (it moves 1 s between separate clicks by itself).
  void AdvanceTime(long ms) { mNowMs += ms; }

  // ---- Scripted answers, used in order; without one a menu is dismissed, a message box
  // answers Cancel (No for Yes/No) and a file prompt is cancelled. ----
  // A path of positions: {i} item i of the menu, {i, j} item j of item i's submenu, ...;
  // an empty path dismisses the menu.
  void QueueMenuPick(std::vector<int> path) { mMenuPicks.push_back(std::move(path)); }
  void QueueMessageBoxAnswer(int answer) { mMessageBoxAnswers.push_back(answer); }
  // The chosen path; "" cancels.
  void QueueFilePrompt(std::string path) { mFilePrompts.push_back(std::move(path)); }
  // What the user does in the next modal dialog (IDialog::UserSelect, UserClick, ...);
  // a dialog the script leaves open is cancelled.
  void QueueDialogScript(std::function<void(IDialog&)> script) { mDialogScripts.push_back(std::move(script)); }
  // The user chooses a command of the main window's menu bar.
  void ChooseMenuBarCommand(int id);
  // The user closes the top-level window: the next ProcessEvents reports it.
  void CloseByUser() { mClosedByUser = true; }
  // Web pages are only recorded unless this is on: then they also go to the real browser
  // launcher (xdg-open on PATH), for tests that put a stand-in there.
  void SetUseWebBrowser(bool on) { mUseWebBrowser = on; }

  // ---- What was shown and drawn. ----
  std::vector<MenuRecord> mMenus;
  std::vector<MessageBoxRecord> mMessageBoxes;
  std::vector<FilePromptRecord> mFilePromptsShown;
  std::vector<std::string> mOpenedURLs;
  std::vector<std::string> mDialogsShown;
  IMainWindowOptions mMainWindow;
  std::vector<IDrawRecord> mDrawLog;
  std::vector<IRECT> mPresented;
  bool mTextEntryFocus = false;
  // The window's sizes in pixels after each change of scale while it was open.
  std::vector<std::pair<int, int>> mResizes;

  // ---- The desktop the test plays: its scale and work area (none by default), and the
  // height the main window's menu bar would add. ----
  IDesktop mDesktop;
  int mMainWindowChrome = 0;

  // ---- IGraphicsPlatform ----
  void* OpenWindow(void* parent) override;
  void* OpenMainWindow(const IMainWindowOptions& options) override;
  void CloseWindow() override { mOpen = false; }
  bool WindowIsOpen() const override { return mOpen; }
  IDesktop Desktop() override { return mDesktop; }
  int MainWindowChromeHeight() const override { return mMainWindowChrome; }
  void ResizeWindow() override { mResizes.emplace_back(mGraphics->WindowWidth(), mGraphics->WindowHeight()); }
  void Present(const IRECT& area) override { mPresented.push_back(area); }
  bool ProcessEvents() override { return !mClosedByUser; }
  void TextEntryFocus(bool on) override { mTextEntryFocus = on; }
  IPopupMenu* ShowPopupMenu(IPopupMenu& menu, int x, int y) override;
  int ShowMessageBox(const char* text, const char* title, int type) override;
  bool PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder, const char* extensions) override;
  bool OpenURL(const char* url) override;
  int RunModalDialog(IDialog& dialog) override;

private:
  static constexpr long kGapBetweenClicksMs = 1000;
  static constexpr long kDoubleClickGapMs = 100;

  IGraphics* mGraphics;
  bool mOpen = false;
  bool mClosedByUser = false;
  bool mUseWebBrowser = false;
  std::deque<std::function<void(IDialog&)>> mDialogScripts;
  long mNowMs = 0;
  std::deque<std::vector<int>> mMenuPicks;
  std::deque<int> mMessageBoxAnswers;
  std::deque<std::string> mFilePrompts;
};
