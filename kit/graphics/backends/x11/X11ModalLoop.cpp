// The one modal loop of the kit's menus and dialogs (GUI thread).

#include <poll.h>
#include <unistd.h>

#include <cstdint>

#include "X11Common.h"

namespace {

// The next event on the connection; false once the modal loops are cancelled. Waits on
// the connection and the GUI loop's wake-up descriptor.
bool NextEvent(X11Context& ctx, XEvent* event)
{
  for (;;)
  {
    if (ctx.mCancelled.load(std::memory_order_acquire))
      return false;
    if (XPending(ctx.mDisplay) > 0)
    {
      XNextEvent(ctx.mDisplay, event);
      return true;
    }
    pollfd fds[2] = {{ConnectionNumber(ctx.mDisplay), POLLIN, 0}, {ctx.mWakeFd, POLLIN, 0}};
    poll(fds, ctx.mWakeFd >= 0 ? 2 : 1, -1);
    // Wake-ups of the GUI loop wait in IGraphics for the next tick; here they only let
    // the loop look at the cancel flag.
    if (ctx.mWakeFd >= 0 && (fds[1].revents & POLLIN))
    {
      uint64_t wakeups = 0;
      (void)!read(ctx.mWakeFd, &wakeups, sizeof wakeups);
    }
  }
}

} // namespace

bool RunModalLoop(X11Context& ctx, const std::function<bool(XEvent&)>& handle, const std::function<bool()>& ended)
{
  while (!ended())
  {
    XEvent event;
    if (!NextEvent(ctx, &event))
      return false;
    // While a menu or dialog is modal, the editor still repaints what it uncovers.
    if (!handle(event) && ctx.mForeignEvent)
      ctx.mForeignEvent(event);
  }
  return true;
}
