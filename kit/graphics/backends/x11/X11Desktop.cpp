// What the desktop tells the kit's windows on X11: its scale, from GDK_SCALE or else from
// Xft.dpi in the X resource database, and the work area of the primary monitor.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "IGraphicsX11.h"
#include "X11Common.h"
#include "X11Errors.h"
#include "X11Surface.h"
#include "kit/graphics/EditorScale.h"
#include "kit/graphics/IGraphicsPlatform.h"

namespace {

// The work area the window manager reserves for windows (_NET_WORKAREA of the current
// desktop); empty when it says nothing.
IRECT NetWorkArea(X11Context& ctx)
{
  const Atom workArea = XInternAtom(ctx.mDisplay, "_NET_WORKAREA", True);
  if (workArea == None)
    return IRECT();
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  IRECT area;
  if (XGetWindowProperty(ctx.mDisplay, ctx.mRoot, workArea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data && format == 32 && count >= 4)
  {
    const long* values = reinterpret_cast<const long*>(data);
    area = IRECT(static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[0] + values[2]),
                 static_cast<int>(values[1] + values[3]));
  }
  if (data)
    XFree(data);
  return area;
}

} // namespace

IDesktop ReadDesktop(X11Context& ctx)
{
  IDesktop desktop;
  desktop.mScalePercent = EditorScale::FromGdkScale(std::getenv("GDK_SCALE"));
  if (desktop.mScalePercent == EditorScale::kNone)
    desktop.mScalePercent =
      EditorScale::FromXftDpi(EditorScale::XftDpiOf(XResourceManagerString(ctx.mDisplay)).c_str());
  const IRECT monitor = PrimaryMonitorRect(ctx);
  const IRECT work = NetWorkArea(ctx).Intersect(monitor);
  desktop.mWorkArea = work.Empty() ? monitor : work;
  return desktop;
}

IDesktop ReadX11Desktop()
{
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name)
    return {};
  InitXlibThreads();
  Display* display = XOpenDisplay(name);
  if (!display)
    return {};
  RegisterDisplay(display);
  X11Context ctx;
  ctx.mDisplay = display;
  ctx.mScreen = DefaultScreen(display);
  ctx.mRoot = RootWindow(display, ctx.mScreen);
  const IDesktop desktop = ReadDesktop(ctx);
  UnregisterDisplay(display);
  XCloseDisplay(display);
  return desktop;
}
