#pragma once
// Properties of the kit's top-level windows that the window manager reads (GUI thread).
// Nothing outside backends/x11 includes it.

#include <vector>

#include "X11Common.h"
#include "kit/graphics/dialog/IDialog.h"

// WM_NAME and _NET_WM_NAME (UTF-8).
void SetWindowTitle(X11Context& ctx, Window window, const char* title);
// WM_CLASS, and _NET_WM_PID with the WM_CLIENT_MACHINE that gives it its meaning.
void SetWindowIdentity(X11Context& ctx, Window window, const IMainWindowOptions& options);
// _NET_WM_ICON: for each size, width, height and the pixels, each a CARDINAL (long).
// Icons whose pixels do not match their size are left out.
void SetWindowIcons(X11Context& ctx, Window window, const std::vector<IMainWindowOptions::Icon>& icons);
