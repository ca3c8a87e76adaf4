// Raising windows of other clients on request: a window by its title, and the running
// program's main window when a second copy starts. Each call opens a connection of its own
// (any thread).

#include "IGraphicsX11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "X11Errors.h"
#include "kit/graphics/IGraphics.h"

namespace {

constexpr int kSearchDepth = 3;

enum class EVisit { kFound, kSkip, kLookInside };

// Depth-first search of the window tree below window (window managers put top-level
// windows into frames of their own); visit tells what each child is.
template <typename Visit>
Window FindBelow(Display* display, Window window, const Visit& visit, int depth = 0)
{
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count))
    return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i)
  {
    const EVisit what = visit(children[i]);
    if (what == EVisit::kFound)
      found = children[i];
    else if (what == EVisit::kLookInside && depth < kSearchDepth)
      found = FindBelow(display, children[i], visit, depth + 1);
  }
  if (children)
    XFree(children);
  return found;
}

// Asks the window manager to activate the window; mapping it raises it (and brings back an
// iconic one, ICCCM), which also shows it where no window manager runs.
void Activate(Display* display, Window root, Window window)
{
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1; // from an application
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XMapRaised(display, window);
}

// The window's title: _NET_WM_NAME (UTF-8) or WM_NAME.
std::string WindowTitle(Display* display, Window window, Atom netWmName, Atom utf8String)
{
  std::string title;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8String, &type, &format, &count, &after,
                         &data) == Success && data)
  {
    title.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name)
  {
    title = name;
    XFree(name);
  }
  return title;
}

bool HasClassName(Display* display, Window window, const char* className)
{
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint))
    return false;
  const bool match = hint.res_class && std::strcmp(hint.res_class, className) == 0;
  if (hint.res_name)
    XFree(hint.res_name);
  if (hint.res_class)
    XFree(hint.res_class);
  return match;
}

bool HasPid(Display* display, Window window, Atom netWmPid, pid_t pid)
{
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
        Success || !data)
    return false;
  const bool match = format == 32 && count == 1 && *reinterpret_cast<const long*>(data) == static_cast<long>(pid);
  XFree(data);
  return match;
}

} // namespace

bool RaiseTopLevelWindow(const char* title)
{
  const char* name = std::getenv("DISPLAY");
  if (!title || !name || !*name)
    return false;
  InitXlibThreads();
  Display* display = XOpenDisplay(name);
  if (!display)
    return false;
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  const Window root = DefaultRootWindow(display);
  // Only viewable windows that the window manager handles count, nor are they looked into.
  const Window window = FindBelow(display, root, [&](Window child) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, child, &attributes) || attributes.map_state != IsViewable ||
        attributes.override_redirect)
      return EVisit::kSkip;
    return WindowTitle(display, child, netWmName, utf8String) == title ? EVisit::kFound : EVisit::kLookInside;
  });
  if (window)
  {
    Activate(display, root, window);
    XSync(display, False);
  }
  XCloseDisplay(display);
  return window != 0;
}

bool RaiseProgramWindow(const char* className, pid_t pid)
{
  const char* name = std::getenv("DISPLAY");
  if (!className || pid <= 0 || !name || !*name)
    return false;
  Display* display = XOpenDisplay(name);
  if (!display)
    return false;
  // Windows of other clients may vanish during the search: their errors mean "not this one".
  const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Window root = DefaultRootWindow(display);
  const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
  // Mapped or not: a minimised window is unmapped.
  const Window window = FindBelow(display, root, [&](Window child) {
    return HasClassName(display, child, className) && HasPid(display, child, netWmPid, pid) ? EVisit::kFound
                                                                                             : EVisit::kLookInside;
  });
  if (window)
    Activate(display, root, window);
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return window != 0;
}
