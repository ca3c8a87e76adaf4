/*
 * Answers questions about the private X server through one Xlib connection and drives input by
 * running xdotool against the same display name. Window lookups walk the root's direct children
 * and read their titles, map state, override-redirect flag, focus, class hints and CARDINAL
 * properties. The Wait methods repeat these lookups under WaitUntil until they succeed or the
 * limit passes. The constructor installs the tolerant error handler before opening the display, so
 * a window that disappears mid-walk only fails one query. The Xlib queries check the connection
 * first and return 0, empty or false when XOpenDisplay failed.
 */
#include "ScreenUser.h"
#include "PassingWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "kit/platform/Spawn.h"

namespace {

// Returns false both for an unmapped window and when the attribute request fails, as it does for a
// window just destroyed. The override-redirect flag is written only for a viewable window.
bool Viewable(Display* display, Window window, bool* overrideRedirect = nullptr)
{
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
    return false;
  if (overrideRedirect)
    *overrideRedirect = attributes.override_redirect;
  return true;
}

std::vector<Window> TopLevelWindows(Display* display)
{
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> windows;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    windows.assign(children, children + count); // bottom to top
  if (children)
    XFree(children);
  return windows;
}

// Reads up to maxLength 32-bit items; Xlib hands format-32 data as an array of long, which is why
// the data is copied as long. A missing property or any other format gives an empty vector.
std::vector<long> CardinalProperty(Display* display, Window window, const char* name, long maxLength)
{
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, maxLength, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success && data)
  {
    if (format == 32)
      values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    XFree(data);
  }
  return values;
}

} // namespace

ScreenUser::ScreenUser(const std::string& display) : mDisplayName(display)
{
  TolerateWindowsThatVanish();
  mDisplay = XOpenDisplay(display.c_str());
}

ScreenUser::~ScreenUser()
{
  if (mDisplay)
    XCloseDisplay(mDisplay);
}

ScreenUser::Window ScreenUser::FindWindow(const std::string& title)
{
  if (!mDisplay)
    return 0;
  for (Window window : TopLevelWindows(mDisplay))
  {
    char* name = nullptr;
    if (!XFetchName(mDisplay, window, &name) || !name)
      continue;
    const bool match = title == name;
    XFree(name);
    // The title is compared before the viewable check, so the extra round trip happens only for
    // matching windows; the lowest viewable match in stacking order wins.
    if (match && Viewable(mDisplay, window))
      return window;
  }
  return 0;
}

ScreenUser::Window ScreenUser::WaitForWindow(const std::string& title, std::chrono::milliseconds limit)
{
  Window found = 0;
  // found is assigned inside the predicate so the last lookup's result is returned; after a
  // timeout it stays 0.
  WaitUntil([&] { return (found = FindWindow(title)) != 0; }, limit);
  return found;
}

bool ScreenUser::WaitUntilGone(const std::string& title, std::chrono::milliseconds limit)
{
  return WaitUntil([&] { return FindWindow(title) == 0; }, limit);
}

ScreenUser::Point ScreenUser::Origin(Window window)
{
  Point origin;
  ::Window child = 0;
  if (mDisplay)
    XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), 0, 0, &origin.x, &origin.y, &child);
  return origin;
}

ScreenUser::Window ScreenUser::TopMenu()
{
  Window menu = 0;
  if (!mDisplay)
    return menu;
  for (Window window : TopLevelWindows(mDisplay))
  {
    bool overrideRedirect = false;
    // Each viewable override-redirect window overwrites menu, so the topmost one in bottom-to-top
    // order is returned.
    if (Viewable(mDisplay, window, &overrideRedirect) && overrideRedirect)
      menu = window;
  }
  return menu;
}

ScreenUser::Window ScreenUser::WaitForMenu(std::chrono::milliseconds limit)
{
  Window menu = 0;
  WaitUntil([&] { return (menu = TopMenu()) != 0; }, limit);
  return menu;
}

bool ScreenUser::WaitUntilNoMenu(std::chrono::milliseconds limit)
{
  return mDisplay && WaitUntil([&] { return TopMenu() == 0; }, limit);
}

bool ScreenUser::WaitForKeyboard(Window window, std::chrono::milliseconds limit)
{
  return mDisplay && WaitUntil(
                       [&] {
                         ::Window focus = 0;
                         int revert = 0;
                         XGetInputFocus(mDisplay, &focus, &revert);
                         // The focus id must equal window itself; focus on one of its children
                         // does not count.
                         return focus == window;
                       },
                       limit);
}

std::string ScreenUser::WindowClass(Window window)
{
  XClassHint hint{};
  if (!mDisplay || !XGetClassHint(mDisplay, window, &hint))
    return "";
  const std::string text =
    std::string(hint.res_name ? hint.res_name : "") + "/" + (hint.res_class ? hint.res_class : "");
  if (hint.res_name)
    XFree(hint.res_name);
  if (hint.res_class)
    XFree(hint.res_class);
  return text;
}

long ScreenUser::WindowPid(Window window)
{
  const std::vector<long> pid = mDisplay ? CardinalProperty(mDisplay, window, "_NET_WM_PID", 1) : std::vector<long>();
  // Only a single value counts; a missing or malformed property yields 0.
  return pid.size() == 1 ? pid[0] : 0;
}

std::vector<std::pair<int, int>> ScreenUser::WindowIconSizes(Window window)
{
  std::vector<std::pair<int, int>> sizes;
  if (!mDisplay)
    return sizes;
  const std::vector<long> data = CardinalProperty(mDisplay, window, "_NET_WM_ICON", 1 << 20);
  // Pictures lie back to back as width, height and then width*height pixels, so a 16x16 icon
  // followed by a 32x32 one takes 2+256 and then 2+1024 items. A non-positive size or a picture
  // running past the data ends the walk and keeps the sizes found so far.
  for (size_t at = 0; at + 2 <= data.size();)
  {
    const long width = data[at], height = data[at + 1];
    if (width <= 0 || height <= 0 || at + 2 + static_cast<size_t>(width * height) > data.size())
      break;
    sizes.emplace_back(static_cast<int>(width), static_cast<int>(height));
    at += 2 + static_cast<size_t>(width * height);
  }
  return sizes;
}

bool ScreenUser::Click(Point at)
{
  // "mousemove --sync" waits for the pointer to move, which it never does when it is there
  // already (xdotool then gives up only after seconds).
  std::vector<std::string> argv = {"env", "DISPLAY=" + mDisplayName, "xdotool"};
  if (!PointerIsAt(at))
    argv.insert(argv.end(), {"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)});
  argv.insert(argv.end(), {"click", "1"});
  return RunProgram(argv, false).mExitCode == 0;
}

bool ScreenUser::PointerIsAt(Point at)
{
  if (!mDisplay)
    return false;
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  // Only root coordinates are compared, so the pointer counts as there whatever window lies under
  // it.
  return XQueryPointer(mDisplay, DefaultRootWindow(mDisplay), &root, &child, &rootX, &rootY, &x, &y, &mask) &&
         rootX == at.x && rootY == at.y;
}

bool ScreenUser::Key(const std::string& name)
{
  return RunProgram({"env", "DISPLAY=" + mDisplayName, "xdotool", "key", name}, false).mExitCode == 0;
}
