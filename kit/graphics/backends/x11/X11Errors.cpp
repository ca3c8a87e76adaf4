#include "X11Errors.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Xlib's default error handler ends the process: inside a host, an error on one of our
// connections (a host window that went away first) must only be reported. Errors on the
// host's own connections go to the handler that was there before ours. The handler is
// process-wide: it is put back in place when another one replaced it, and taken out when
// the last of our connections closes (the library may be unloaded afterwards).
struct ErrorHandling
{
  std::mutex mMutex;                                 // the lists; taken by the handler
  std::mutex mInstallMutex;                          // installing and removing; never by the handler
  std::vector<std::pair<Display*, long>> mDisplays;  // with the number of errors seen
  XErrorHandler mPrevious = nullptr;
};

ErrorHandling& Errors()
{
  static ErrorHandling errors;
  return errors;
}

int OnXError(Display* display, XErrorEvent* error)
{
  ErrorHandling& errors = Errors();
  XErrorHandler previous = nullptr;
  {
    std::lock_guard<std::mutex> lock(errors.mMutex);
    for (auto& [known, count] : errors.mDisplays)
    {
      if (known != display)
        continue;
      ++count;
      char text[256] = {};
      XGetErrorText(display, error->error_code, text, sizeof text);
      std::fprintf(stderr, "IGraphics: X error: %s (request %d)\n", text, error->request_code);
      return 0;
    }
    previous = errors.mPrevious;
  }
  return previous ? previous(display, error) : 0;
}

} // namespace

void RegisterDisplay(Display* display)
{
  ErrorHandling& errors = Errors();
  std::lock_guard<std::mutex> install(errors.mInstallMutex);
  const XErrorHandler current = XSetErrorHandler(OnXError);
  std::lock_guard<std::mutex> lock(errors.mMutex);
  errors.mDisplays.emplace_back(display, 0);
  if (current != OnXError)
    errors.mPrevious = current;
}

void UnregisterDisplay(Display* display)
{
  ErrorHandling& errors = Errors();
  std::lock_guard<std::mutex> install(errors.mInstallMutex);
  XErrorHandler previous = nullptr;
  {
    std::lock_guard<std::mutex> lock(errors.mMutex);
    auto& displays = errors.mDisplays;
    displays.erase(std::remove_if(displays.begin(), displays.end(), [display](const auto& d) { return d.first == display; }),
                   displays.end());
    if (!displays.empty())
      return;
    previous = errors.mPrevious;
    errors.mPrevious = nullptr;
  }
  // A handler that someone installed after ours stays.
  const XErrorHandler current = XSetErrorHandler(previous);
  if (current != OnXError)
    XSetErrorHandler(current);
}

long ErrorCount(Display* display)
{
  ErrorHandling& errors = Errors();
  {
    std::lock_guard<std::mutex> install(errors.mInstallMutex);
    const XErrorHandler current = XSetErrorHandler(OnXError);
    if (current != OnXError)
    {
      std::lock_guard<std::mutex> lock(errors.mMutex);
      errors.mPrevious = current;
    }
  }
  std::lock_guard<std::mutex> lock(errors.mMutex);
  for (const auto& [known, count] : errors.mDisplays)
    if (known == display)
      return count;
  return 0;
}

// Each editor has a connection of its own, used by one thread at a time, but Xlib keeps
// process-wide state (the error handler, the connection list) that editors of several
// instances and the host touch from their threads. Recent Xlib does this by itself when it
// loads; on older ones, before our first connection is the earliest a plug-in can.
void InitXlibThreads()
{
  static std::once_flag initialised;
  std::call_once(initialised, [] { XInitThreads(); });
}
