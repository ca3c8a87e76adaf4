/*
 * Installs, once per process, an Xlib error handler that returns 0 for every error: it stays
 * silent on BadWindow, BadDrawable and BadMatch and prints the text and request code of any other
 * error.
 */
#include "PassingWindows.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <mutex>

namespace {

int IgnoreVanishedWindows(Display* display, XErrorEvent* error)
{
  if (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch)
    return 0;
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error in the test rig: %s (request %d)\n", text, error->request_code);
  return 0;
}

} // namespace

void TolerateWindowsThatVanish()
{
  static std::once_flag installed;
  std::call_once(installed, [] { XSetErrorHandler(IgnoreVanishedWindows); });
}
