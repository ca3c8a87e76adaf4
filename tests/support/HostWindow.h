#pragma once
// The host's side of an editor test on a private X server: the host's own connection, its
// top-level window that the editor is opened in, reads of the window tree and of pixels,
// and input through xdotool (real XTest events, as a user's).

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/platform/Spawn.h"
#include "support/WaitUntil.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

inline bool Xdotool(const std::vector<std::string>& args)
{
  std::vector<std::string> argv = {"xdotool"};
  for (const std::string& arg : args)
    argv.push_back(arg);
  return RunProgram(argv, false).mExitCode == 0;
}

inline std::string Hex(unsigned long window)
{
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", window);
  return text;
}

class HostWindow
{
public:
  // Connects to $DISPLAY and maps a top-level window of the size at (x, y).
  explicit HostWindow(int width = 884, int height = 670, int x = 0, int y = 0)
  {
    mDisplay = XOpenDisplay(nullptr);
    if (!mDisplay)
      return;
    mWindow = MakeWindow(width, height, x, y);
  }
  ~HostWindow()
  {
    if (mDisplay)
      XCloseDisplay(mDisplay);
  }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  bool Ok() const { return mDisplay && mWindow; }
  Display* GetDisplay() const { return mDisplay; }
  Window Get() const { return mWindow; }
  void* Parent() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(mWindow)); }

  // Another mapped top-level window on the host's connection.
  Window MakeWindow(int width, int height, int x = 0, int y = 0, long eventMask = 0)
  {
    const Window window = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), x, y, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, 0);
    XSelectInput(mDisplay, window, eventMask);
    XMapWindow(mDisplay, window);
    XSync(mDisplay, False);
    return window;
  }

  std::vector<Window> Children(Window window) const
  {
    std::vector<Window> result;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(mDisplay, window, &root, &parent, &children, &count))
      result.assign(children, children + count);
    if (children)
      XFree(children);
    return result;
  }
  std::vector<Window> Children() const { return Children(mWindow); }

  // The viewable override-redirect windows (the kit's menus), as rectangles on the screen.
  struct Rect
  {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
  };
  std::vector<Rect> MenuWindows() const
  {
    std::vector<Rect> result;
    for (Window child : Children(DefaultRootWindow(mDisplay)))
    {
      XWindowAttributes a{};
      if (XGetWindowAttributes(mDisplay, child, &a) && a.override_redirect && a.map_state == IsViewable)
        result.push_back({a.x, a.y, a.width, a.height});
    }
    return result;
  }

  // The viewable top-level windows transient for the host's window.
  std::vector<Window> TransientWindows() const
  {
    std::vector<Window> result;
    for (Window child : Children(DefaultRootWindow(mDisplay)))
    {
      Window owner = 0;
      XWindowAttributes a{};
      if (XGetTransientForHint(mDisplay, child, &owner) && owner == mWindow &&
          XGetWindowAttributes(mDisplay, child, &a) && a.map_state == IsViewable)
        result.push_back(child);
    }
    return result;
  }

  bool Viewable(Window window) const
  {
    XWindowAttributes a{};
    return XGetWindowAttributes(mDisplay, window, &a) && a.map_state == IsViewable;
  }

  // 0xFFRRGGBB pixels of the window's area on the screen, row by row (empty on failure).
  std::vector<uint32_t> Pixels(Window window, int x = 0, int y = 0, int w = -1, int h = -1) const
  {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(mDisplay, window, &a))
      return {};
    w = w < 0 ? a.width : w;
    h = h < 0 ? a.height : h;
    XImage* image = XGetImage(mDisplay, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                              ZPixmap);
    if (!image)
      return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row)
      for (int column = 0; column < w; ++column)
        pixels[static_cast<size_t>(row) * w + column] =
          0xFF000000u | static_cast<uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
  }
  uint32_t Pixel(Window window, int x, int y) const
  {
    const std::vector<uint32_t> pixels = Pixels(window, x, y, 1, 1);
    return pixels.empty() ? 0 : pixels[0];
  }

private:
  Display* mDisplay = nullptr;
  Window mWindow = 0;
};
