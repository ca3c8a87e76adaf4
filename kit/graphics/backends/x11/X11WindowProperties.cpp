/*
 * Writes the properties that window managers read on the kit's top-level windows: the title in
 * both the legacy and the UTF-8 form, the class hint, the process id with the host name, and the
 * icon list. Each function replaces its properties, so calling it again overwrites what it set
 * before.
 */
#include "X11WindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

void SetWindowTitle(X11Context& ctx, Window window, const char* title)
{
  XStoreName(ctx.mDisplay, window, title);
  XChangeProperty(ctx.mDisplay, window, ctx.mNetWmName, ctx.mUtf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
}

void SetWindowIdentity(X11Context& ctx, Window window, const IMainWindowOptions& options)
{
  if (!options.mClassInstance.empty() || !options.mClassName.empty())
  {
    // The strings are copied because XClassHint holds non-const char pointers.
    std::string instance = options.mClassInstance;
    std::string name = options.mClassName;
    XClassHint hint{};
    hint.res_name = instance.data();
    hint.res_class = name.data();
    XSetClassHint(ctx.mDisplay, window, &hint);
  }
  // Xlib passes format-32 property data as longs even where long is 64 bits, so the pid is stored
  // in a long.
  const long pid = static_cast<long>(getpid());
  XChangeProperty(ctx.mDisplay, window, XInternAtom(ctx.mDisplay, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  char host[256] = {};
  // One byte is held back so the name still ends in a zero when it is cut short.
  if (gethostname(host, sizeof host - 1) == 0)
    XChangeProperty(ctx.mDisplay, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(host), static_cast<int>(std::strlen(host)));
}

void SetWindowIcons(X11Context& ctx, Window window, const std::vector<IMainWindowOptions::Icon>& icons)
{
  std::vector<long> data;
  for (const IMainWindowOptions::Icon& icon : icons)
  {
    if (icon.mWidth <= 0 || icon.mHeight <= 0 || icon.mArgb.size() != static_cast<size_t>(icon.mWidth) * icon.mHeight)
      continue;
    data.push_back(icon.mWidth);
    data.push_back(icon.mHeight);
    for (uint32_t pixel : icon.mArgb)
      data.push_back(static_cast<long>(pixel));
  }
  if (data.empty())
    return;
  const Atom netWmIcon = XInternAtom(ctx.mDisplay, "_NET_WM_ICON", False);
  XChangeProperty(ctx.mDisplay, window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}
