#pragma once
// What a window system provides to the graphics object: the window, showing the frame
// buffer, modal pop-up menus, message boxes, file prompts and opening web pages.
// Two implementations: X11 (backends/x11) and headless (backends/headless, for tests).
//
// Threads: every operation runs on the GUI thread, except WakeUp and CancelModal (any
// thread). The modal operations (menus, message boxes, file prompts, dialogs) block their
// caller but keep calling IGraphics::TickIfDue while they wait, so the editor refreshes.

#include "IGraphicsStructs.h"

class IDialog;
class IPopupMenu;
class WDL_String;
struct IMainWindowOptions;

// The desktop windows open on: the scale it states for its windows (EditorScale::kNone when
// it states none) and the part of the screen a window may take (empty when unknown).
struct IDesktop
{
  int mScalePercent = 0;
  IRECT mWorkArea;
};

class IGraphicsPlatform
{
public:
  virtual ~IGraphicsPlatform() = default;

  // Opens the editor window: a child of parent (a window id of this window system), or a
  // top-level window when parent is null. Returns the window's handle, or null.
  virtual void* OpenWindow(void* parent) = 0;
  // The program's main window: a top-level window with a menu bar and the editor under it.
  // Returns the editor's handle, or null.
  virtual void* OpenMainWindow(const IMainWindowOptions& /*options*/) { return nullptr; }
  virtual void CloseWindow() = 0;
  virtual bool WindowIsOpen() const = 0;
  // The desktop's scale and work area.
  virtual IDesktop Desktop() { return {}; }
  // What the program's main window adds above the editor (its menu bar), in layout units.
  virtual int MainWindowChromeHeight() const { return 0; }
  // The editor's scale changed while the window is open: the window takes the graphics
  // object's new size in pixels (the main window, its menu bar too).
  virtual void ResizeWindow() {}
  // The frame buffer changed inside area: show it.
  virtual void Present(const IRECT& area) = 0;
  // Handles pending window events (mouse and keys go to the graphics object). Returns
  // false once the window was closed by the user.
  virtual bool ProcessEvents() = 0;
  // Makes the GUI loop run its next tick soon. Any thread; never blocks.
  virtual void WakeUp() {}
  // Blocks until a window event or a wake-up arrives, or the timeout passes.
  virtual void WaitForEvents(int /*timeoutMs*/) {}
  // The text entry opened or closed: the window takes or leaves the keyboard focus.
  virtual void TextEntryFocus(bool /*on*/) {}
  // Waits until the window system has shown everything sent to it so far.
  virtual void Sync() {}
  // Any thread; never blocks. Ends the menu, message box, dialog or file prompt that runs
  // now as dismissed or cancelled, and makes every later one answer so at once: the editor
  // is closing and its thread must come back to its loop.
  virtual void CancelModal() {}

  // Shows the menu with its top-left corner at (x, y) of the window (pixels; the menu drawn
  // at the editor's scale, as are message boxes, file prompts and dialogs); blocks until the
  // user picks or dismisses it. Returns the (sub)menu holding the pick with its chosen
  // index set, or null.
  virtual IPopupMenu* ShowPopupMenu(IPopupMenu& menu, int x, int y) = 0;
  // Types and answers as IGraphics::ShowMessageBox.
  virtual int ShowMessageBox(const char* text, const char* title, int type) = 0;
  // As IGraphics::PromptForFile; returns false when cancelled.
  virtual bool PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder, const char* extensions) = 0;
  // Runs the dialog modally until its handler ends it; returns its result.
  virtual int RunModalDialog(IDialog& dialog) = 0;
  // Opens the address in the user's browser; true when that was started.
  virtual bool OpenURL(const char* url) = 0;
};
