#pragma once
// A window of the kit's menus and dialogs with its own frame buffer, and its placing on
// the screen (GUI thread). Nothing outside backends/x11 includes it.

#include "X11Common.h"

class X11Surface
{
public:
  // overrideRedirect: a menu, which the window manager leaves alone; otherwise a dialog
  // window with that title, transient for the editor's top-level window.
  X11Surface(X11Context& ctx, const IRECT& rootRect, bool overrideRedirect, long eventMask, const char* title);
  ~X11Surface();
  X11Surface(const X11Surface&) = delete;
  X11Surface& operator=(const X11Surface&) = delete;

  void Show();
  // Puts the whole frame buffer into the window.
  void Put() { PutFrameBuffer(mCtx, mWindow, mBuffer, mBuffer.Bounds()); }

  Window mWindow = 0;
  FrameBuffer mBuffer;
  IRECT mRect; // on the screen

private:
  X11Context& mCtx;
  Colormap mColormap = 0;
};

IRECT ScreenRect(X11Context& ctx);
// Keeps a rectangle of the given size on the screen, preferring (x, y).
IRECT PlaceOnScreen(X11Context& ctx, int x, int y, int w, int h);
// The primary monitor as XRandR names it; the whole screen where there is none.
IRECT PrimaryMonitorRect(X11Context& ctx);
// A rectangle of the given size in the middle of the primary monitor, never across the seam
// of two monitors (kept on the screen when it is larger).
IRECT CenterOnScreen(X11Context& ctx, int w, int h);
