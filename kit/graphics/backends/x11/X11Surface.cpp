/*
 * Creates the kit's menu and dialog windows, each with its own colormap and a frame buffer of the
 * window's size, and works out where such windows go. Only dialogs get window-manager properties,
 * because the window manager leaves override-redirect menus alone. CenterOnScreen asks
 * PrimaryMonitorRect for the monitor, then PlaceOnScreen clamps the result into the screen.
 */
#include "X11Surface.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

X11Surface::X11Surface(X11Context& ctx, const IRECT& rootRect, bool overrideRedirect, long eventMask, const char* title)
  : mRect(rootRect), mCtx(ctx)
{
  // The window is created with this colormap, and the destructor frees it only after destroying
  // the window.
  mColormap = XCreateColormap(ctx.mDisplay, ctx.mRoot, ctx.mVisual, AllocNone);
  mWindow = CreateKitWindow(ctx, ctx.mRoot, rootRect, eventMask, mColormap, overrideRedirect);
  if (!overrideRedirect)
  {
    XSetWMProtocols(ctx.mDisplay, mWindow, &ctx.mWmDeleteWindow, 1);
    XStoreName(ctx.mDisplay, mWindow, title ? title : "");
    if (title)
      XChangeProperty(ctx.mDisplay, mWindow, ctx.mNetWmName, ctx.mUtf8String, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
    XChangeProperty(ctx.mDisplay, mWindow, ctx.mNetWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&ctx.mNetWmWindowTypeDialog), 1);
    if (ctx.mOwnerTopLevel)
      XSetTransientForHint(ctx.mDisplay, mWindow, ctx.mOwnerTopLevel);
    XSizeHints hints{};
    hints.flags = PPosition | PMinSize | PMaxSize;
    hints.x = rootRect.L;
    hints.y = rootRect.T;
    // Equal minimum and maximum sizes keep the window manager from resizing the dialog, so the
    // frame buffer made below stays the window's size.
    hints.min_width = hints.max_width = rootRect.W();
    hints.min_height = hints.max_height = rootRect.H();
    XSetWMNormalHints(ctx.mDisplay, mWindow, &hints);
  }
  mBuffer.Resize(rootRect.W(), rootRect.H(), 0xFF000000u);
}

X11Surface::~X11Surface()
{
  XDestroyWindow(mCtx.mDisplay, mWindow);
  XFreeColormap(mCtx.mDisplay, mColormap);
  XFlush(mCtx.mDisplay);
}

void X11Surface::Show()
{
  XMapRaised(mCtx.mDisplay, mWindow);
  XFlush(mCtx.mDisplay);
}

IRECT ScreenRect(X11Context& ctx)
{
  return IRECT(0, 0, DisplayWidth(ctx.mDisplay, ctx.mScreen), DisplayHeight(ctx.mDisplay, ctx.mScreen));
}

IRECT PlaceOnScreen(X11Context& ctx, int x, int y, int w, int h)
{
  const IRECT screen = ScreenRect(ctx);
  // A rectangle wider than the screen ends at 0 because the max is applied last; on a screen 1920
  // wide, w 400 and x 1700 give min(1700, 1520) = 1520.
  x = std::max(0, std::min(x, screen.R - w));
  y = std::max(0, std::min(y, screen.B - h));
  return IRECT(x, y, x + w, y + h);
}

IRECT PrimaryMonitorRect(X11Context& ctx)
{
  const IRECT screen = ScreenRect(ctx);
  int eventBase = 0;
  int errorBase = 0;
  if (!XRRQueryExtension(ctx.mDisplay, &eventBase, &errorBase))
    return screen;
  int major = 0;
  int minor = 0;
  // Monitors came with RandR 1.5.
  if (!XRRQueryVersion(ctx.mDisplay, &major, &minor) || major < 1 || (major == 1 && minor < 5))
    return screen;
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(ctx.mDisplay, ctx.mRoot, True, &count);
  IRECT primary = screen;
  // Only the first monitor flagged primary counts; if it lies wholly off the screen, the whole
  // screen is kept.
  for (int i = 0; monitors && i < count; ++i)
    if (monitors[i].primary)
    {
      const IRECT monitor(monitors[i].x, monitors[i].y, monitors[i].x + monitors[i].width,
                          monitors[i].y + monitors[i].height);
      if (!monitor.Intersect(screen).Empty())
        primary = monitor.Intersect(screen);
      break;
    }
  if (monitors)
    XRRFreeMonitors(monitors);
  return primary;
}

IRECT CenterOnScreen(X11Context& ctx, int w, int h)
{
  const IRECT monitor = PrimaryMonitorRect(ctx);
  // The rectangle is centred on the monitor before the clamp: a 400x300 dialog on a 1920x1080
  // monitor at 0,0 goes to (760, 390).
  return PlaceOnScreen(ctx, monitor.L + (monitor.W() - w) / 2, monitor.T + (monitor.H() - h) / 2, w, h);
}
