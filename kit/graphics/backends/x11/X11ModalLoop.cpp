// The one modal loop of the kit's menus and dialogs, and the wait for an external file
// prompt: both keep the editor's repaints and refresh going (GUI thread).

#include <poll.h>
#include <unistd.h>

#include <cstdint>

#include "X11Common.h"

namespace {

void TakeWakeUps(X11Context& ctx)
{
  uint64_t wakeups = 0;
  if (ctx.mWakeFd >= 0)
    (void)!read(ctx.mWakeFd, &wakeups, sizeof wakeups);
}

void Refresh(X11Context& ctx)
{
  if (ctx.mRefresh)
    ctx.mRefresh();
}

// The next event on the connection; false once the modal loops are cancelled. Waits on
// the connection and the GUI loop's wake-up descriptor, refreshing the editor meanwhile.
bool NextEvent(X11Context& ctx, XEvent* event)
{
  for (;;)
  {
    if (ctx.mCancelled.load(std::memory_order_acquire))
      return false;
    // A wake-up is remembered by IGraphics until the next tick: the descriptor only wakes
    // this wait.
    Refresh(ctx);
    if (XPending(ctx.mDisplay) > 0)
    {
      XNextEvent(ctx.mDisplay, event);
      return true;
    }
    pollfd fds[2] = {{ConnectionNumber(ctx.mDisplay), POLLIN, 0}, {ctx.mWakeFd, POLLIN, 0}};
    poll(fds, ctx.mWakeFd >= 0 ? 2 : 1, ctx.mRefresh ? ctx.mRefreshIntervalMs : -1);
    if (fds[1].revents & POLLIN)
      TakeWakeUps(ctx);
  }
}

} // namespace

void ServeEditorWhileWaiting(X11Context& ctx)
{
  TakeWakeUps(ctx);
  while (XPending(ctx.mDisplay) > 0)
  {
    XEvent event;
    XNextEvent(ctx.mDisplay, &event);
    if (ctx.mForeignEvent)
      ctx.mForeignEvent(event);
  }
  Refresh(ctx);
}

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
