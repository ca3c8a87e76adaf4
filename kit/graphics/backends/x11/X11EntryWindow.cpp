/*
 * Makes the text entry's own top-level window over the entry's place in the editor. The entry's
 * rectangle is turned into root coordinates, and the new window is typed as a dialog, made
 * transient for the owner's top-level window when there is one, and held at the entry's size. It
 * is asked to take keyboard input, then mapped and raised.
 */
#include "X11EntryWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "X11WindowProperties.h"

namespace {

constexpr long kEntryWindowEvents = ExposureMask | ButtonPressMask | KeyPressMask | FocusChangeMask | StructureNotifyMask;

} // namespace

Window MakeEntryWindow(X11Context& ctx, Window editor, Colormap colormap, const IRECT& entry, const char* title)
{
  Display* display = ctx.mDisplay;
  int rootX = 0, rootY = 0;
  Window child = 0;
  // Converts the entry's top-left from editor coordinates to root coordinates; child receives the
  // editor's subwindow under that point and is not used.
  XTranslateCoordinates(display, editor, ctx.mRoot, entry.L, entry.T, &rootX, &rootY, &child);
  const Window window = CreateKitWindow(ctx, ctx.mRoot, IRECT(rootX, rootY, rootX + entry.W(), rootY + entry.H()),
                                        kEntryWindowEvents, colormap);
  if (!window)
    return 0;
  SetWindowTitle(ctx, window, title);
  XChangeProperty(display, window, ctx.mNetWmWindowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&ctx.mNetWmWindowTypeDialog), 1);
  if (ctx.mOwnerTopLevel)
    XSetTransientForHint(display, window, ctx.mOwnerTopLevel);
  XSetWMProtocols(display, window, &ctx.mWmDeleteWindow, 1);
  XSizeHints hints{};
  // USPosition asks the window manager to keep the given position; equal minimum and maximum sizes
  // keep the user from resizing the window.
  hints.flags = USPosition | PPosition | PMinSize | PMaxSize;
  hints.x = rootX;
  hints.y = rootY;
  hints.min_width = hints.max_width = entry.W();
  hints.min_height = hints.max_height = entry.H();
  XSetWMNormalHints(display, window, &hints);
  XWMHints wmHints{};
  wmHints.flags = InputHint;
  // Without the input hint, some window managers never give the keyboard focus to this window.
  wmHints.input = True;
  XSetWMHints(display, window, &wmHints);
  XMapRaised(display, window);
  XFlush(display);
  return window;
}
