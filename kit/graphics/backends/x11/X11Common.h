#pragma once
// Shared between the X11 files of the kit (IGraphicsX11.cpp: the editor window;
// X11PopupMenu.cpp and X11Dialogs.cpp: menus and dialogs). Nothing outside backends/x11
// includes it.

#include <X11/Xlib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "kit/graphics/IGraphicsStructs.h"
#include "kit/graphics/ITextEdit.h"
#include "kit/graphics/drawing/FrameBuffer.h"

class IDialog;
class IPopupMenu;
class WDL_String;
struct IDesktop;
struct X11SharedImage;

struct X11Context
{
  Display* mDisplay = nullptr;
  int mScreen = 0;
  Visual* mVisual = nullptr;
  int mDepth = 0;
  Window mRoot = 0;
  // The editor window (0 when none is open) and the top-level window it lives in, which
  // the kit's dialogs are transient for.
  Window mOwner = 0;
  Window mOwnerTopLevel = 0;
  Atom mWmProtocols = 0;
  Atom mWmDeleteWindow = 0;
  Atom mNetWmWindowType = 0;
  Atom mNetWmWindowTypeDialog = 0;
  Atom mNetWmName = 0;
  Atom mUtf8String = 0;
  // Events of other windows that arrive while a modal loop runs (the editor's redraws).
  std::function<void(const XEvent&)> mForeignEvent;
  // The editor's refresh while a modal loop runs, as the GUI loop would run it: called after
  // every wake-up and at least every mRefreshIntervalMs; it ticks when a tick is due.
  std::function<void()> mRefresh;
  int mRefreshIntervalMs = 40;
  // The GUI loop's wake-up descriptor (an eventfd), which modal loops wait on as well.
  int mWakeFd = -1;
  // Set from any thread when the editor closes: every modal loop ends as dismissed.
  std::atomic<bool> mCancelled{false};
  // The editor's scale in percent, at which menus and dialogs are drawn.
  int mScalePercent = 100;
  // Pictures reach the server through shared memory where it offers that (a local server):
  // a window's worth of pixels at a scale of 200% or 300% would otherwise go through the
  // connection. Made at the first put; null while not tried.
  std::unique_ptr<X11SharedImage> mSharedImage;

  X11Context();
  ~X11Context();
  X11Context(const X11Context&) = delete;
  X11Context& operator=(const X11Context&) = delete;
};

// Lets go of the shared memory (before the connection closes).
void ReleaseSharedImage(X11Context& ctx);

// The desktop's scale (GDK_SCALE, else Xft.dpi) and the work area of its primary monitor.
IDesktop ReadDesktop(X11Context& ctx);
// A length of the layout (a menu's or dialog's) in pixels at ctx's scale; a line of 1 stays
// at least one pixel.
int ScaledLength(const X11Context& ctx, int length);
IRECT ScaledRect(const X11Context& ctx, const IRECT& rect);

// Opens the display's atoms and visual into ctx; false when the visual is not 24- or
// 32-bit TrueColor.
bool InitX11Context(X11Context& ctx);
// A window of the kit's visual under parent at rect (parent's coordinates), black until
// drawn, with that colormap and event mask; the window manager leaves an override-redirect
// one alone. 0 when it cannot be made.
Window CreateKitWindow(X11Context& ctx, Window parent, const IRECT& rect, long eventMask, Colormap colormap,
                       bool overrideRedirect = false);
// Puts an area of a frame buffer into a window at the same place.
void PutFrameBuffer(X11Context& ctx, Window window, const FrameBuffer& buffer, const IRECT& area);
// Puts an area of a frame buffer into a window with its top-left corner at (x, y).
void PutFrameBufferAt(X11Context& ctx, Window window, const FrameBuffer& buffer, const IRECT& area, int x, int y);
// The modal loop every menu and dialog runs in: each event goes to handle, which says
// whether it was the modal window's; the others go to ctx.mForeignEvent (the editor). The
// editor's refresh runs meanwhile (ctx.mRefresh). Runs until ended() is true (asked before
// each event). False when the modal loops are cancelled first (IGraphicsPlatform::
// CancelModal: the editor closes).
bool RunModalLoop(X11Context& ctx, const std::function<bool(XEvent&)>& handle, const std::function<bool()>& ended);
// One turn of a modal wait that has no window of ours (an external file prompt): the
// editor's repaints and its refresh; without a window of ours no event is input to take.
void ServeEditorWhileWaiting(X11Context& ctx);
// The kit's key for a key event, and the typed text (UTF-8) when it is a character.
EKey KeyFromEvent(XKeyEvent& event, std::string* text);

// Modal: the menu at root coordinates (x, y); the (sub)menu of the pick or null.
IPopupMenu* RunPopupMenu(X11Context& ctx, IPopupMenu& menu, int rootX, int rootY);
// Modal message box; the answer as IGraphics::ShowMessageBox.
int RunMessageBox(X11Context& ctx, const char* text, const char* title, int type);
// Modal path-entry dialog; file gets the chosen path (empty when cancelled).
bool RunPathDialog(X11Context& ctx, WDL_String* file, EFileAction action, const std::string& folder,
                   const char* extensions);
// Modal file prompt (zenity, kdialog or the path-entry dialog); file gets the chosen path
// (empty when cancelled), folder is where it starts.
bool RunFileDialog(X11Context& ctx, WDL_String* file, EFileAction action, WDL_String* folder, const char* extensions);
// Modal kit dialog; returns its result.
int RunDialogWindow(X11Context& ctx, IDialog& dialog);
