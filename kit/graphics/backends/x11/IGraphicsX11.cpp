// The editor window on X11 and its event handling.

#include "IGraphicsX11.h"

// Kit headers first: Xlib defines macros (Bool, Status) that clash with kit names.
#include "kit/plug/IPlugBase.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "X11Common.h"
#include "X11EntryWindow.h"
#include "X11Errors.h"
#include "X11MenuBar.h"
#include "X11Surface.h"
#include "X11WindowProperties.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IGraphicsPlatform.h"
#include "kit/graphics/MonotonicClock.h"
#include "kit/platform/WebBrowser.h"

namespace {

// X button numbers 4 and 5 are the wheel's two directions; Dispatch turns kWheelAway into +1 and
// kWheelToward into -1 steps.
constexpr unsigned kWheelAway = 4;
constexpr unsigned kWheelToward = 5;
// The frame of the main window needs only repaints, clicks on its menu bar and its own
// destruction; it takes no keys or motion.
constexpr long kFrameEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
constexpr long kEditorEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                               FocusChangeMask | StructureNotifyMask;
// A host that takes the keyboard back this soon after the text entry asked for it, before
// anything was typed, keeps it: the entry moves into a window of its own.
constexpr long kFocusReclaimMs = 300;

// X reports in state the buttons held just before the event, so a press does not yet show its own
// button; passing the pressed button (0 for motion and wheel) makes L or R true on both press and
// release.
IMouseMod ModFromState(unsigned state, unsigned button)
{
  IMouseMod mod;
  mod.L = (state & Button1Mask) || button == Button1;
  mod.R = (state & Button3Mask) || button == Button3;
  mod.S = (state & ShiftMask) != 0;
  mod.C = (state & ControlMask) != 0;
  mod.A = (state & Mod1Mask) != 0;
  return mod;
}

class IGraphicsX11 : public IGraphicsPlatform
{
public:
  // An eventfd that cannot be made leaves mWakeFd at -1; every use of it checks for that.
  IGraphicsX11(IGraphics* graphics, Display* display) : mGraphics(graphics)
  {
    mCtx.mDisplay = display;
    RegisterDisplay(display);
    mWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    mCtx.mWakeFd = mWakeFd;
    // Runs inside the kit's modal loops for events that are not the modal window's, so the editor
    // and the menu bar keep repainting while a menu or dialog is open.
    mCtx.mForeignEvent = [this](const XEvent& event) {
      // While a menu or dialog is modal, the editor still repaints what it uncovers.
      if (event.type == Expose && event.xexpose.window == mWindow)
        PresentExposed(event.xexpose);
      else if (event.type == Expose && mFrame && event.xexpose.window == mFrame && event.xexpose.count == 0)
        mMenuBar.Draw(mCtx, mFrame);
      else if (mFrame && event.xany.window == mFrame && ClosesFrame(event))
      {
        // The main window is closed while a message box or dialog is open: that one ends
        // as dismissed, and so does every later one, and the program goes on to close.
        XEvent closing = event;
        // DispatchFrame takes a mutable event, hence the copy; it sets the closing flags before
        // CancelModal ends the open dialog.
        DispatchFrame(closing);
        CancelModal();
      }
    };
    // ... and keeps following the engine, as the GUI loop would.
    mCtx.mRefresh = [this] {
      // Ticks only while the editor window exists and no other client has destroyed it.
      if (mWindow && !mWindowGone)
        mGraphics->TickIfDue();
    };
    mCtx.mRefreshIntervalMs = mGraphics->FrameIntervalMs();
  }

  ~IGraphicsX11() override
  {
    // The window is destroyed while the connection is still open; the shared image is let go
    // before the display closes.
    if (mWindow)
      IGraphicsX11::CloseWindow();
    if (mWakeFd >= 0)
      close(mWakeFd);
    ReleaseSharedImage(mCtx);
    XSync(mCtx.mDisplay, False);
    UnregisterDisplay(mCtx.mDisplay);
    XCloseDisplay(mCtx.mDisplay);
  }

  bool Init() { return InitX11Context(mCtx); }

  void* OpenWindow(void* parent) override
  {
    if (mWindow)
      return reinterpret_cast<void*>(mWindow);
    Display* display = mCtx.mDisplay;
    // The parent arrives as an X window id carried in a pointer; without one the window is
    // top-level under the root.
    const Window parentWindow = parent ? static_cast<Window>(reinterpret_cast<uintptr_t>(parent)) : mCtx.mRoot;
    mTopLevel = parent == nullptr;
    // The error count before the requests; after the XSync below, any change means the server
    // refused one of them.
    const long errorsBefore = ErrorCount(display);
    XWindowAttributes parentAttributes{};
    // XGetWindowAttributes returns 0 for a parent that no longer exists, which ends the call
    // before anything is made.
    if (!mTopLevel && !XGetWindowAttributes(display, parentWindow, &parentAttributes))
    {
      std::fprintf(stderr, "IGraphics::OpenWindow: the parent window 0x%lx does not exist\n",
                   static_cast<unsigned long>(parentWindow));
      return nullptr;
    }

    mColormap = XCreateColormap(display, mCtx.mRoot, mCtx.mVisual, AllocNone);
    mWindow = CreateKitWindow(mCtx, parentWindow, IRECT(0, 0, mGraphics->WindowWidth(), mGraphics->WindowHeight()),
                              kEditorEvents, mColormap);
    if (!mWindow)
      return nullptr;
    // Only a top-level window gets a title, the close protocol and a fixed size; a child takes its
    // place from the host.
    if (mTopLevel)
    {
      SetWindowTitle(mCtx, mWindow, mGraphics->GetPlug() ? mGraphics->GetPlug()->GetEffectName() : "");
      XSetWMProtocols(display, mWindow, &mCtx.mWmDeleteWindow, 1);
      SetFixedSize(mWindow, mGraphics->WindowWidth(), mGraphics->WindowHeight(), false, 0, 0);
    }
    XMapWindow(display, mWindow);
    // The parent may vanish meanwhile: the window exists only when the server made it.
    XSync(display, False);
    // Everything made here is taken back, so a failed open leaves mWindow at 0 and the next call
    // tries anew.
    if (ErrorCount(display) != errorsBefore)
    {
      std::fprintf(stderr, "IGraphics::OpenWindow: the window could not be made in 0x%lx\n",
                   static_cast<unsigned long>(parentWindow));
      XDestroyWindow(display, mWindow);
      XFreeColormap(display, mColormap);
      XSync(display, False);
      mWindow = 0;
      return nullptr;
    }
    mCtx.mOwner = mWindow;
    // A child's dialogs are transient for the host's top-level window, found by walking up from
    // the parent.
    mCtx.mOwnerTopLevel = mTopLevel ? mWindow : TopLevelOf(parentWindow);
    mCtx.mScalePercent = mGraphics->ScalePercent();
    // The flags of an earlier window that was closed or destroyed are cleared for this one.
    mClosedByUser = false;
    mWindowGone = false;
    return reinterpret_cast<void*>(mWindow);
  }

  void* OpenMainWindow(const IMainWindowOptions& options) override
  {
    if (mWindow)
      return reinterpret_cast<void*>(mWindow);
    Display* display = mCtx.mDisplay;
    mOptions = options;
    // The menu bar is laid out first because its height adds to the frame's: for a 400×300 editor
    // and a 24-pixel bar the frame is 400×324.
    mMenuBar.Layout(mGraphics->WindowWidth(), options.mMenuBar, mGraphics->ScalePercent());
    const int width = mGraphics->WindowWidth();
    const int height = mGraphics->WindowHeight() + mMenuBar.PixelHeight();
    const IRECT place = CenterOnScreen(mCtx, width, height);
    const int x = place.L;
    const int y = place.T;

    mFrameColormap = XCreateColormap(display, mCtx.mRoot, mCtx.mVisual, AllocNone);
    mFrame = CreateKitWindow(mCtx, mCtx.mRoot, IRECT(x, y, x + width, y + height), kFrameEvents, mFrameColormap);
    if (!mFrame)
      return nullptr;
    SetWindowTitle(mCtx, mFrame, options.mTitle.c_str());
    SetWindowIdentity(mCtx, mFrame, options);
    XSetWMProtocols(display, mFrame, &mCtx.mWmDeleteWindow, 1);
    // Placed with its centred position, so the window manager is told where the frame goes as well
    // as its fixed size.
    SetFixedSize(mFrame, width, height, true, x, y);
    SetWindowIcons(mCtx, mFrame, options.mIcons);

    // The editor is made as a child of the frame and goes through the same checks as a plug-in's
    // editor.
    void* editor = OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(mFrame)));
    if (!editor)
    {
      XDestroyWindow(display, mFrame);
      mFrame = 0;
      return nullptr;
    }
    // The editor was made at (0, 0) of the frame; it moves below the menu bar.
    XMoveWindow(display, mWindow, 0, mMenuBar.PixelHeight());
    // Set directly to the frame, which is the top-level window the dialogs belong to.
    mCtx.mOwnerTopLevel = mFrame;
    // The frame is mapped only after the editor is in place, so both appear together.
    XMapWindow(display, mFrame);
    XFlush(display);
    return editor;
  }

  void CloseWindow() override
  {
    if (!mWindow)
      return;
    CloseEntryWindow();
    // A window that another client destroyed (a host its own window and ours with it, or
    // the main window's frame) is not destroyed again.
    if (!mWindowGone)
      XDestroyWindow(mCtx.mDisplay, mWindow);
    // The colormap is ours even when the window was destroyed by someone else, so it is always
    // freed.
    XFreeColormap(mCtx.mDisplay, mColormap);
    if (mFrame)
    {
      if (!mFrameGone)
        XDestroyWindow(mCtx.mDisplay, mFrame);
      XFreeColormap(mCtx.mDisplay, mFrameColormap);
      mFrame = 0;
    }
    // mFrameGone is reset here; mWindowGone is reset by the next OpenWindow.
    mFrameGone = false;
    // Errors of the closing (a host window destroyed first) are reported now.
    XSync(mCtx.mDisplay, False);
    mWindow = 0;
    mCtx.mOwner = mCtx.mOwnerTopLevel = 0;
  }

  bool WindowIsOpen() const override { return mWindow != 0; }

  IDesktop Desktop() override { return ReadDesktop(mCtx); }

  // The height the main window adds above the editor for its menu bar.
  int MainWindowChromeHeight() const override { return X11MenuBar::kHeight; }

  void ResizeWindow() override
  {
    // Nothing is resized once the window is closed or destroyed by another client.
    if (!mWindow || mWindowGone)
      return;
    Display* display = mCtx.mDisplay;
    const int width = mGraphics->WindowWidth();
    const int height = mGraphics->WindowHeight();
    mCtx.mScalePercent = mGraphics->ScalePercent();
    if (mFrame && !mFrameGone)
    {
      // The bar is laid out again at the new width and scale, since its height can change with the
      // scale.
      mMenuBar.Layout(width, mOptions.mMenuBar, mGraphics->ScalePercent());
      const int frameHeight = height + mMenuBar.PixelHeight();
      // The window keeps its top left corner, unless it would then leave the screen.
      bool moved = false;
      // For example, a 600-pixel-wide frame at x = 1500 on a 1920-pixel monitor would overhang, so
      // it is moved to x = 1320 and placed there.
      const IRECT place = KeepOnScreen(mFrame, width, frameHeight, &moved);
      SetFixedSize(mFrame, width, frameHeight, moved, place.L, place.T);
      if (moved)
        XMoveResizeWindow(display, mFrame, place.L, place.T, static_cast<unsigned>(width),
                          static_cast<unsigned>(frameHeight));
      else
        XResizeWindow(display, mFrame, static_cast<unsigned>(width), static_cast<unsigned>(frameHeight));
      XMoveResizeWindow(display, mWindow, 0, mMenuBar.PixelHeight(), static_cast<unsigned>(width),
                        static_cast<unsigned>(height));
      mMenuBar.Draw(mCtx, mFrame);
    }
    else
    {
      // A child window's size is left to the host; only a top-level window tells the window
      // manager its new fixed size.
      if (mTopLevel)
        SetFixedSize(mWindow, width, height, false, 0, 0);
      XResizeWindow(display, mWindow, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
    // The entry window was placed for the old size, so it is closed rather than left at a stale
    // place.
    if (mEntryWindow)
      CloseEntryWindow();
    XFlush(display);
  }

  void Present(const IRECT& area) override
  {
    if (!mWindow || mWindowGone)
      return;
    // The frame buffer's pixels go into the editor window at the same coordinates.
    PutFrameBuffer(mCtx, mWindow, mGraphics->GetFrameBuffer(), area);
    // The entry window shows the text entry's part of the frame buffer, so the part of the area
    // inside the entry also goes there, shifted by the entry's corner: with area
    // (100,100)-(200,150) and entry (150,120)-(250,140), the piece (150,120)-(200,140) lands at
    // (0, 0) of the entry window.
    if (mEntryWindow)
    {
      const IRECT entry = mGraphics->ToWindow(mGraphics->GetTextEntryRect());
      const IRECT shown = area.Intersect(entry);
      if (!shown.Empty())
        PutFrameBufferAt(mCtx, mEntryWindow, mGraphics->GetFrameBuffer(), shown, shown.L - entry.L, shown.T - entry.T);
    }
    XFlush(mCtx.mDisplay);
  }

  void Sync() override { XSync(mCtx.mDisplay, False); }

  void CancelModal() override
  {
    // Every modal loop that reads the flag ends as dismissed; the release store publishes it to
    // the GUI thread from any thread.
    mCtx.mCancelled.store(true, std::memory_order_release);
    // The wake-up makes a loop that is blocked in poll see the flag at once.
    WakeUp();
  }

  bool ProcessEvents() override
  {
    uint64_t wakeups = 0;
    // Reading the eventfd resets its counter to zero so the next poll blocks again; non-blocking,
    // it simply fails when nothing was written.
    if (mWakeFd >= 0)
      (void)!read(mWakeFd, &wakeups, sizeof wakeups);
    // All events already queued are dispatched before returning, so one call empties the queue.
    while (XPending(mCtx.mDisplay) > 0)
    {
      XEvent event;
      XNextEvent(mCtx.mDisplay, &event);
      Dispatch(event);
    }
    // False once the user (or another client) closed the top-level window or frame; the caller
    // then stops its loop.
    return !mClosedByUser;
  }

  void WakeUp() override
  {
    const uint64_t one = 1;
    // Adds 1 to the eventfd's counter, which makes it readable for WaitForEvents and for the modal
    // loops that wait on it.
    if (mWakeFd >= 0)
      (void)!write(mWakeFd, &one, sizeof one);
  }

  void TextEntryFocus(bool on) override
  {
    mTextEntryOpen = on;
    // Closing the entry always takes the entry window down, even when the editor window is already
    // gone.
    if (!on)
    {
      CloseEntryWindow();
      return;
    }
    if (!mWindow || mWindowGone)
      return;
    // The editor window asks for the keyboard; where the host does not let it have it, the
    // entry opens in a small window of its own.
    XSetInputFocus(mCtx.mDisplay, mWindow, RevertToParent, CurrentTime);
    // The focus request is processed by the server before the focus is read back, so focus shows
    // whether the host let the editor have the keyboard.
    XSync(mCtx.mDisplay, False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(mCtx.mDisplay, &focus, &revert);
    // The time of asking and the untyped state are what the FocusOut handling compares against
    // kFocusReclaimMs.
    mEntryAskedMs = NowMs();
    mEntryTyped = false;
    if (focus != mWindow)
      OpenEntryWindow();
  }

  IPopupMenu* ShowPopupMenu(IPopupMenu& menu, int x, int y) override
  {
    mCtx.mScalePercent = mGraphics->ScalePercent();
    int rootX = x;
    int rootY = y;
    if (mWindow)
    {
      Window child = 0;
      // Menu positions come in the editor's coordinates; the menu is placed in root coordinates,
      // and without a window they pass through unchanged.
      XTranslateCoordinates(mCtx.mDisplay, mWindow, mCtx.mRoot, x, y, &rootX, &rootY, &child);
    }
    return RunPopupMenu(mCtx, menu, rootX, rootY);
  }

  int ShowMessageBox(const char* text, const char* title, int type) override
  {
    mCtx.mScalePercent = mGraphics->ScalePercent();
    return RunMessageBox(mCtx, text, title, type);
  }

  bool PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder, const char* extensions) override
  {
    mCtx.mScalePercent = mGraphics->ScalePercent();
    return RunFileDialog(mCtx, file, action, folder, extensions);
  }

  int RunModalDialog(IDialog& dialog) override
  {
    mCtx.mScalePercent = mGraphics->ScalePercent();
    return RunDialogWindow(mCtx, dialog);
  }

  bool OpenURL(const char* url) override
  {
    return OpenInWebBrowser(url);
  }

  // Blocks until an X event or a wake-up arrives, or the timeout passes.
  void WaitForEvents(int timeoutMs) override
  {
    // Queued requests go out before sleeping, and events Xlib has already read would not make the
    // socket readable, so either ends the wait at once.
    XFlush(mCtx.mDisplay);
    if (XPending(mCtx.mDisplay) > 0)
      return;
    pollfd fds[2] = {{ConnectionNumber(mCtx.mDisplay), POLLIN, 0}, {mWakeFd, POLLIN, 0}};
    // Waits on the X connection and, when there is one, the eventfd; a timeout of -1 waits without
    // limit.
    poll(fds, mWakeFd >= 0 ? 2 : 1, timeoutMs);
  }

private:
  bool ClosesFrame(const XEvent& event) const
  {
    // The close request's window is not checked here: the callers check that the event is the
    // frame's.
    return (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == mCtx.mWmDeleteWindow) ||
           (event.type == DestroyNotify && event.xdestroywindow.window == mFrame);
  }

  void DispatchFrame(XEvent& event)
  {
    switch (event.type)
    {
      case Expose:
        // count is 0 only on the last Expose of a series, so the bar is drawn once per series.
        if (event.xexpose.count == 0)
          mMenuBar.Draw(mCtx, mFrame);
        break;
      case ButtonPress:
        if (event.xbutton.button == Button1)
        {
          mMenuBar.Press(event.xbutton.x, event.xbutton.y);
          mMenuBar.Draw(mCtx, mFrame);
        }
        break;
      case ButtonRelease:
        // A release counts only when a press began on the bar, and Release returns the item under
        // the pointer or a negative value for none.
        if (event.xbutton.button == Button1 && mMenuBar.Pressed())
        {
          const int item = mMenuBar.Release(event.xbutton.x, event.xbutton.y);
          mMenuBar.Draw(mCtx, mFrame);
          // The command may run a modal dialog: it runs inside this event's handling.
          if (item >= 0 && mOptions.mOnMenuCommand)
            mOptions.mOnMenuCommand(mOptions.mMenuBar[static_cast<size_t>(item)].mId);
        }
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == mCtx.mWmDeleteWindow)
          mClosedByUser = true;
        break;
      case DestroyNotify:
        if (event.xdestroywindow.window == mFrame)
          mClosedByUser = mFrameGone = mWindowGone = true;
        break;
      default:
        break;
    }
  }

  Window TopLevelOf(Window window)
  {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Walks up until the window whose parent is the root; at most 64 levels, and 0 when a window
    // on the way no longer exists.
    for (int depth = 0; depth < 64 && window; ++depth)
    {
      if (!XQueryTree(mCtx.mDisplay, window, &root, &parent, &children, &count))
        return 0;
      // XQueryTree allocates the child list, which is not needed here.
      if (children)
        XFree(children);
      if (parent == root || parent == 0)
        return window;
      window = parent;
    }
    return window;
  }

  void PresentExposed(const XExposeEvent& expose)
  {
    // Exposures that come before the first frame is drawn have nothing to show.
    if (mGraphics->GetFrameBuffer().Allocated())
      Present(IRECT(expose.x, expose.y, expose.x + expose.width, expose.y + expose.height));
  }

  // A window of a fixed size for the window manager (at (x, y) when placed).
  void SetFixedSize(Window window, int width, int height, bool placed, int x, int y)
  {
    XSizeHints hints{};
    // Equal minimum and maximum sizes keep the window manager from letting the user resize it.
    hints.flags = PMinSize | PMaxSize | (placed ? PPosition : 0);
    hints.x = x;
    hints.y = y;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    XSetWMNormalHints(mCtx.mDisplay, window, &hints);
  }

  // Where a top-level window of the new size goes: its top left corner where it is now,
  // moved only as far as it takes to stay inside the primary monitor.
  IRECT KeepOnScreen(Window window, int width, int height, bool* moved)
  {
    int x = 0;
    int y = 0;
    Window child = 0;
    // The window's top left corner in root coordinates.
    XTranslateCoordinates(mCtx.mDisplay, window, mCtx.mRoot, 0, 0, &x, &y, &child);
    const IRECT monitor = PrimaryMonitorRect(mCtx);
    // Clamped so the right edge stays at or left of the monitor's edge, and the left edge at or
    // right of its start; a window wider than the monitor ends at the monitor's left edge.
    const int keptX = std::max(monitor.L, std::min(x, monitor.R - width));
    const int keptY = std::max(monitor.T, std::min(y, monitor.B - height));
    *moved = keptX != x || keptY != y;
    return IRECT(keptX, keptY, keptX + width, keptY + height);
  }

  // The text entry's own window, for hosts that keep the keyboard focus.
  void OpenEntryWindow()
  {
    const IRECT entry = mGraphics->ToWindow(mGraphics->GetTextEntryRect());
    // At most one entry window, and none for an empty text entry rectangle.
    if (mEntryWindow || entry.Empty())
      return;
    const char* title = mGraphics->GetPlug() ? mGraphics->GetPlug()->GetEffectName() : "";
    mEntryWindow = MakeEntryWindow(mCtx, mWindow, mColormap, entry, title);
    // The window takes the keyboard at its first Expose, when it is viewable.
    mEntryFocused = false;
  }

  void CloseEntryWindow()
  {
    if (!mEntryWindow)
      return;
    XDestroyWindow(mCtx.mDisplay, mEntryWindow);
    // Flushed so the window goes away now rather than with the next request.
    XFlush(mCtx.mDisplay);
    mEntryWindow = 0;
  }

  void DispatchEntry(XEvent& event)
  {
    switch (event.type)
    {
      case Expose:
      {
        const IRECT entry = mGraphics->ToWindow(mGraphics->GetTextEntryRect());
        if (mGraphics->GetFrameBuffer().Allocated())
          PutFrameBufferAt(mCtx, mEntryWindow, mGraphics->GetFrameBuffer(), entry, 0, 0);
        if (!mEntryFocused)
        {
          // Asked only once, after the window has been exposed, since an unmapped window cannot
          // take the focus.
          XSetInputFocus(mCtx.mDisplay, mEntryWindow, RevertToParent, CurrentTime);
          mEntryFocused = true;
        }
        break;
      }
      case KeyPress:
        DispatchKey(event.xkey);
        break;
      case FocusOut:
        // The user went elsewhere: that confirms the entry, as in the editor.
        if (mEntryFocused && event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyInferior &&
            event.xfocus.detail != NotifyPointer)
          mGraphics->OnKeyDown(kKeyEnter);
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == mCtx.mWmDeleteWindow)
          mGraphics->OnKeyDown(kKeyEscape);
        break;
      default:
        break;
    }
  }

  void DispatchKey(XKeyEvent& keyEvent)
  {
    std::string text;
    const EKey key = KeyFromEvent(keyEvent, &text);
    // Any key counts as typing, which stops a later FocusOut from moving the entry into its own
    // window.
    mEntryTyped = true;
    if (key != kKeyNone)
      mGraphics->OnKeyDown(key);
    else if (!text.empty())
      mGraphics->OnTextInput(text.c_str());
  }

  void Dispatch(XEvent& event)
  {
    // Events go by window: the frame's to the menu bar, the entry window's to the entry, the
    // editor's below; others are dropped.
    if (mFrame && event.xany.window == mFrame)
    {
      DispatchFrame(event);
      return;
    }
    if (mEntryWindow && event.xany.window == mEntryWindow)
    {
      DispatchEntry(event);
      return;
    }
    if (event.xany.window != mWindow)
      return;
    switch (event.type)
    {
      case Expose:
        PresentExposed(event.xexpose);
        break;
      case ButtonPress:
      {
        const XButtonEvent& b = event.xbutton;
        if (b.button == kWheelAway || b.button == kWheelToward)
          mGraphics->OnMouseWheel(b.x, b.y, ModFromState(b.state, 0), b.button == kWheelAway ? 1 : -1);
        else if (b.button == Button1 || b.button == Button3)
          mGraphics->OnMouseDown(b.x, b.y, ModFromState(b.state, b.button), static_cast<long>(b.time));
        break;
      }
      case ButtonRelease:
      {
        const XButtonEvent& b = event.xbutton;
        if (b.button == Button1 || b.button == Button3)
          mGraphics->OnMouseUp(b.x, b.y, ModFromState(b.state, b.button));
        break;
      }
      case MotionNotify:
      {
        // Only the latest position of a burst of moves matters.
        while (XCheckTypedWindowEvent(mCtx.mDisplay, mWindow, MotionNotify, &event))
        {
        }
        mGraphics->OnMouseMove(event.xmotion.x, event.xmotion.y, ModFromState(event.xmotion.state, 0));
        break;
      }
      case KeyPress:
        DispatchKey(event.xkey);
        break;
      case FocusOut:
        if (mTextEntryOpen && !mEntryWindow && event.xfocus.mode == NotifyNormal &&
            event.xfocus.detail != NotifyInferior && event.xfocus.detail != NotifyPointer)
        {
          // A host that takes the keyboard straight back keeps it: the entry moves into a
          // window of its own. Otherwise the entry lost the keyboard: that confirms it.
          if (!mEntryTyped && NowMs() - mEntryAskedMs < kFocusReclaimMs)
            OpenEntryWindow();
          else
            mGraphics->OnKeyDown(kKeyEnter);
        }
        break;
      case DestroyNotify:
        // Another client destroyed our window: a host its own window and ours with it, or
        // someone our top-level window, which counts as closing it.
        if (event.xdestroywindow.window == mWindow)
        {
          mWindowGone = true;
          // Only a top-level window's destruction ends the program's loop; a child destroyed with
          // the host's window does not.
          mClosedByUser = mClosedByUser || mTopLevel;
        }
        break;
      case ClientMessage:
        // The close button of a top-level editor window.
        if (static_cast<Atom>(event.xclient.data.l[0]) == mCtx.mWmDeleteWindow)
          mClosedByUser = true;
        break;
      default:
        break;
    }
  }

  // Not owned here.
  IGraphics* mGraphics;
  // Shared with the menus and dialogs run from this class.
  X11Context mCtx;
  Window mWindow = 0;
  Colormap mColormap = 0;
  Window mFrame = 0;
  Colormap mFrameColormap = 0;
  IMainWindowOptions mOptions;
  X11MenuBar mMenuBar;
  // True when the editor window was made without a parent.
  bool mTopLevel = false;
  // What ProcessEvents reports to its caller as the end of the loop.
  bool mClosedByUser = false;
  // The frame destroyed by another client, so CloseWindow does not destroy it again.
  bool mFrameGone = false;
  // The text entry is open, whether in the editor window or its own.
  bool mTextEntryOpen = false;
  // The editor window destroyed by another client; drawing, resizing and ticking stop.
  bool mWindowGone = false;
  Window mEntryWindow = 0;
  bool mEntryFocused = false;
  bool mEntryTyped = false;
  // Milliseconds from NowMs when the editor last asked for the keyboard.
  long mEntryAskedMs = 0;
  int mWakeFd = -1;
};

} // namespace

std::unique_ptr<IGraphicsPlatform> MakeX11Platform(IGraphics* graphics)
{
  const char* name = std::getenv("DISPLAY");
  // No display named, or an empty name: no X11 platform, with nothing printed.
  if (!name || !*name)
    return nullptr;
  // Called before the connection opens: Xlib needs its thread support set up before any other
  // call.
  InitXlibThreads();
  Display* display = XOpenDisplay(name);
  if (!display)
  {
    std::fprintf(stderr, "IGraphics: cannot open the display %s\n", name);
    return nullptr;
  }
  auto platform = std::make_unique<IGraphicsX11>(graphics, display);
  // On failure the platform is destroyed, which closes the display.
  if (!platform->Init())
    return nullptr;
  return platform;
}

bool DisplayAvailable(std::string* error)
{
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name)
  {
    *error = "no display: DISPLAY is not set";
    return false;
  }
  // The connection is opened only to test it and closed again.
  Display* display = XOpenDisplay(name);
  if (!display)
  {
    *error = std::string("cannot open the display ") + name;
    return false;
  }
  XCloseDisplay(display);
  return true;
}
