// The kit's pop-up menus on X11: override-redirect windows with pointer and keyboard grabs,
// drawn by the kit; submenus open beside their item (GUI thread).

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "X11Common.h"
#include "X11Surface.h"
#include "kit/graphics/IPopupMenu.h"
#include "kit/graphics/dialog/DialogLook.h"
#include "kit/graphics/drawing/TextRenderer.h"

namespace {

// Layout units: each one goes through S before use, so the menu follows the editor's scale.
constexpr int kMenuItemHeight = 20;
constexpr int kMenuSeparatorHeight = 7;
constexpr int kMenuPadLeft = 22;
constexpr int kMenuPadRight = 24;
constexpr int kMenuMinWidth = 80;
// Fifty tries 10 ms apart: the pointer grab is attempted for about half a second before the menu
// gives up.
constexpr int kGrabAttempts = 50;
constexpr useconds_t kGrabRetryMicros = 10000;

// One open menu window: the root menu or a submenu opened from the hovered item of the level below
// it.
struct MenuLevel
{
  IPopupMenu* mMenu = nullptr;
  std::unique_ptr<X11Surface> mSurface;
  std::vector<IRECT> mItems; // local coordinates
  // The highlighted item's index, or -1 when none is highlighted.
  int mHover = -1;
};

// Runs one pop-up menu, with its submenus, from opening to the pick or dismissal. Items are
// hit-tested in root coordinates, and hover changes close every deeper level.
class PopupMenuRun
{
public:
  PopupMenuRun(X11Context& ctx) : mCtx(ctx) {}

  IPopupMenu* Run(IPopupMenu& menu, int rootX, int rootY)
  {
    // An empty menu opens no window and returns nothing.
    if (menu.NItems() == 0)
      return nullptr;
    Open(&menu, rootX, rootY, -1);
    // Without the pointer grab, clicks outside the menu could not dismiss it, so the window just
    // opened is closed again.
    if (!Grab())
    {
      std::fprintf(stderr, "IGraphics::CreateIPopupMenu: the pointer cannot be grabbed\n");
      Close();
      return nullptr;
    }
    // When the editor closes first, nothing was picked.
    RunModalLoop(mCtx, [this](XEvent& event) { return Handle(event); }, [this] { return mDone; });
    Close();
    return mResult;
  }

private:
  // A length of the menu's layout in pixels at the editor's scale.
  int S(int length) const { return ScaledLength(mCtx, length); }

  void Open(IPopupMenu* menu, int x, int y, int besideLeft)
  {
    MenuLevel level;
    level.mMenu = menu;
    const IText text = Style(kTextColor, IText::kAlignNear, IText::kStyleNormal, mCtx.mScalePercent);
    const int line = S(1);
    int width = S(kMenuMinWidth);
    // The first item starts one line down and the second pass shifts every item one more line.
    // With a 1-pixel line and two 20-pixel items, the items end up at 2–22 and 22–42, and the menu
    // is 43 pixels high.
    int height = 2 * line;
    for (int i = 0; i < menu->NItems(); ++i)
    {
      const IPopupMenuItem* item = menu->GetItem(i);
      const int h = item->GetIsSeparator() ? S(kMenuSeparatorHeight) : S(kMenuItemHeight);
      level.mItems.push_back(IRECT(line, height - line, 0, height - line + h));
      height += h;
      if (!item->GetIsSeparator())
        width = std::max(width,
                         TextRenderer::Measure(text, item->GetText()).mWidth + S(kMenuPadLeft) + S(kMenuPadRight));
    }
    height += line;
    // The right edge is set only now, because the width is known only after every item's text has
    // been measured.
    for (IRECT& r : level.mItems)
    {
      r.R = width - line;
      r.T += line;
      r.B += line;
    }
    // When the placement starts left of x, the submenu did not fit on the right. It is then placed
    // to end at besideLeft, overlapping the parent's left edge.
    IRECT rect = PlaceOnScreen(mCtx, x, y, width, height);
    // A submenu that does not fit on the right opens on the left of its parent.
    if (besideLeft >= 0 && rect.L < x)
      rect = PlaceOnScreen(mCtx, besideLeft - width, y, width, height);
    // The surface is created with true, the flag the dialog windows leave false, and without a
    // title.
    level.mSurface = std::make_unique<X11Surface>(
      mCtx, rect, true, ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask, nullptr);
    mLevels.push_back(std::move(level));
    Draw(mLevels.back());
    mLevels.back().mSurface->Show();
    mLevels.back().mSurface->Put();
  }

  void Draw(MenuLevel& level)
  {
    FrameBuffer& fb = level.mSurface->mBuffer;
    const int line = S(1);
    fb.SetClip(fb.Bounds());
    fb.FillRect(fb.Bounds(), kFace, 1.0f);
    Frame(fb, fb.Bounds(), kBorder, line);
    for (int i = 0; i < level.mMenu->NItems(); ++i)
    {
      const IPopupMenuItem* item = level.mMenu->GetItem(i);
      const IRECT& r = level.mItems[static_cast<size_t>(i)];
      if (item->GetIsSeparator())
      {
        // Centers a stripe one line thick in the separator's row. For example, with T 22, B 29 and
        // a line of 1, (22 + 29 - 1 + 1) / 2 = 25, so the stripe covers row 25.
        const int middle = (r.T + r.B - line + 1) / 2;
        fb.FillRect(IRECT(r.L + S(4), middle, r.R - S(4), middle + line), kSeparator, 1.0f);
        continue;
      }
      // Only items that can be picked, or enabled submenus, are highlighted, so hovering a title
      // or a disabled item shows no highlight.
      const bool active = i == level.mHover && (item->IsPickable() || (item->GetSubmenu() && item->GetEnabled()));
      if (active)
        fb.FillRect(r, kHighlight, 1.0f);
      IColor color = active ? COLOR_WHITE : kTextColor;
      // A disabled item's color takes precedence over the title color and the highlighted white.
      if (!item->GetEnabled())
        color = kDisabledText;
      else if (item->GetIsTitle())
        color = kTitleText;
      const IText text = Style(color, IText::kAlignNear, item->GetIsTitle() ? IText::kStyleBold : IText::kStyleNormal,
                               mCtx.mScalePercent);
      TextRenderer::Draw(fb, text, item->GetText(), IRECT(r.L + S(kMenuPadLeft), r.T, r.R - S(kMenuPadRight), r.B));
      // The check mark sits in the left padding and the submenu arrow in the right padding,
      // outside the text's box.
      if (item->GetChecked())
        TextRenderer::Draw(fb, text, "\xE2\x9C\x93", IRECT(r.L + S(5), r.T, r.L + S(kMenuPadLeft), r.B));
      if (item->GetSubmenu())
        TextRenderer::Draw(fb, text, "\xE2\x96\xB8", IRECT(r.R - S(kMenuPadRight) + S(8), r.T, r.R, r.B));
    }
  }

  bool Grab()
  {
    const Window window = mLevels.front().mSurface->mWindow;
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    for (int attempt = 0; attempt < kGrabAttempts; ++attempt)
    {
      // With owner_events True, events on the submenus' own windows still reach those windows, and
      // every other pointer event goes to the root menu's window. Handle works in root
      // coordinates, so either way is handled.
      if (XGrabPointer(mCtx.mDisplay, window, True, mask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) ==
          GrabSuccess)
      {
        // The keyboard grab's result is not checked; only the pointer grab decides whether the
        // menu runs.
        XGrabKeyboard(mCtx.mDisplay, window, True, GrabModeAsync, GrabModeAsync, CurrentTime);
        return true;
      }
      usleep(kGrabRetryMicros);
    }
    return false;
  }

  void Close()
  {
    // Releases the grabs before the levels are cleared, whatever ended the run.
    XUngrabPointer(mCtx.mDisplay, CurrentTime);
    XUngrabKeyboard(mCtx.mDisplay, CurrentTime);
    mLevels.clear();
    XFlush(mCtx.mDisplay);
  }

  // The level and item under a root position; false when outside every menu.
  bool HitTest(int rootX, int rootY, int* levelIdx, int* itemIdx)
  {
    // Searches from the last-opened level down, because a submenu overlaps its parent by a few
    // pixels and the one on top must win.
    for (int l = static_cast<int>(mLevels.size()) - 1; l >= 0; --l)
    {
      const IRECT& rect = mLevels[static_cast<size_t>(l)].mSurface->mRect;
      if (!rect.Contains(rootX, rootY))
        continue;
      *levelIdx = l;
      *itemIdx = -1;
      const auto& items = mLevels[static_cast<size_t>(l)].mItems;
      // Item rectangles are local to their window, so the root position is moved by the window's
      // origin. Over the border or padding the level is found but itemIdx stays -1.
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Contains(rootX - rect.L, rootY - rect.T))
          *itemIdx = static_cast<int>(i);
      return true;
    }
    return false;
  }

  void CloseAbove(int levelIdx)
  {
    while (static_cast<int>(mLevels.size()) > levelIdx + 1)
      mLevels.pop_back();
  }

  // Changing the hovered item closes every submenu above this level and redraws it; hovering the
  // same item again does neither. A submenu is opened only when this level is the top one, so
  // motion over an item whose submenu is already open does not open it again.
  void SetHover(int levelIdx, int itemIdx, bool openSubmenu)
  {
    MenuLevel& level = mLevels[static_cast<size_t>(levelIdx)];
    const bool changed = level.mHover != itemIdx;
    if (changed)
      CloseAbove(levelIdx);
    level.mHover = itemIdx;
    if (changed)
    {
      Draw(level);
      level.mSurface->Put();
    }
    IPopupMenuItem* item = level.mMenu->GetItem(itemIdx);
    if (openSubmenu && item && item->GetSubmenu() && item->GetEnabled() &&
        static_cast<int>(mLevels.size()) == levelIdx + 1)
    {
      const IRECT& rect = level.mSurface->mRect;
      const IRECT& r = level.mItems[static_cast<size_t>(itemIdx)];
      // The submenu overlaps the parent's right edge by two scaled units and opens level with the
      // hovered item. When it falls back to the left, besideLeft makes it overlap the parent's
      // left edge by the same amount.
      Open(item->GetSubmenu(), rect.R - S(2), rect.T + r.T - S(1), rect.L + S(2));
    }
  }

  void Pick(int levelIdx, int itemIdx)
  {
    MenuLevel& level = mLevels[static_cast<size_t>(levelIdx)];
    IPopupMenuItem* item = level.mMenu->GetItem(itemIdx);
    // A release over a title, a disabled item or a submenu item picks nothing and leaves the menu
    // open.
    if (!item || !item->IsPickable() || item->GetSubmenu())
      return;
    // The chosen index is set on the level's own menu, which may be a submenu; that menu is what
    // Run returns.
    level.mMenu->SetChosenItemIdx(itemIdx);
    mResult = level.mMenu;
    mDone = true;
  }

  // Next pickable (or submenu) item from index in direction step; -1 when none.
  static int NextSelectable(const IPopupMenu& menu, int index, int step)
  {
    const int n = menu.NItems();
    for (int k = 0; k < n; ++k)
    {
      // Wraps both ways: from -1 going down it reaches 0, and from 0 going up it reaches n - 1.
      // Each item is tried once, and an empty menu skips the loop and returns -1.
      index = (index + step + n) % n;
      const IPopupMenuItem* item = menu.GetItem(index);
      if (item->IsPickable() || (item->GetSubmenu() && item->GetEnabled()))
        return index;
    }
    return -1;
  }

  // The grabs send every pointer and key event here; true when the event was the menu's.
  bool Handle(XEvent& event)
  {
    int levelIdx = -1;
    int itemIdx = -1;
    switch (event.type)
    {
      case Expose:
        for (MenuLevel& level : mLevels)
        {
          if (level.mSurface->mWindow == event.xexpose.window)
          {
            level.mSurface->Put();
            return true;
          }
        }
        // Exposures of other windows return false, so the modal loop hands them to the editor to
        // repaint.
        return false;
      case MotionNotify:
        // Motion over a border leaves the highlight where it was.
        if (HitTest(event.xmotion.x_root, event.xmotion.y_root, &levelIdx, &itemIdx) && itemIdx >= 0)
          SetHover(levelIdx, itemIdx, true);
        return true;
      case ButtonPress:
        if (!HitTest(event.xbutton.x_root, event.xbutton.y_root, &levelIdx, &itemIdx))
          mDone = true; // a click outside every menu dismisses it
        else if (itemIdx >= 0)
          SetHover(levelIdx, itemIdx, true);
        return true;
      case ButtonRelease:
        // Only a release over an item can pick; a release elsewhere keeps the menu open.
        if (HitTest(event.xbutton.x_root, event.xbutton.y_root, &levelIdx, &itemIdx) && itemIdx >= 0)
          Pick(levelIdx, itemIdx);
        return true;
      case KeyPress:
        HandleKey(event.xkey);
        return true;
      default:
        // Events that are not the menu's go back to the modal loop for the editor.
        return false;
    }
  }

  void HandleKey(XKeyEvent& key)
  {
    std::string text;
    const EKey k = KeyFromEvent(key, &text);
    const int levelIdx = static_cast<int>(mLevels.size()) - 1;
    MenuLevel& level = mLevels.back();
    switch (k)
    {
      case kKeyEscape:
      case kKeyLeft:
        // On the root menu only Escape dismisses and Left does nothing. On a submenu both close
        // just that submenu, and its parent keeps the item highlighted.
        if (levelIdx == 0)
        {
          if (k == kKeyEscape)
            mDone = true;
        }
        else
        {
          mLevels.pop_back();
        }
        break;
      case kKeyUp:
      case kKeyDown:
      {
        const int next = NextSelectable(*level.mMenu, level.mHover < 0 && k == kKeyDown ? -1 : level.mHover,
                                        k == kKeyDown ? 1 : -1);
        if (next >= 0)
          SetHover(levelIdx, next, false);
        break;
      }
      case kKeyRight:
        if (level.mHover >= 0)
        {
          // Opens the hovered item's submenu if it has one. When a level was added, the first
          // selectable item of that submenu is highlighted so the arrow keys can continue in it.
          SetHover(levelIdx, level.mHover, true);
          if (static_cast<int>(mLevels.size()) > levelIdx + 1)
            SetHover(levelIdx + 1, NextSelectable(*mLevels.back().mMenu, -1, 1), false);
        }
        break;
      case kKeyEnter:
        // Enter acts only on the top level's highlighted item, through the same rules as a
        // release.
        if (level.mHover >= 0)
          Pick(levelIdx, level.mHover);
        break;
      default:
        break;
    }
  }

  X11Context& mCtx;
  // Index 0 is the root menu; each later level is a submenu of the level before it.
  std::vector<MenuLevel> mLevels;
  // Stays nullptr unless Pick ran, so a dismissal or a cancelled loop returns nothing.
  IPopupMenu* mResult = nullptr;
  // Set by a pick, by Escape on the root menu or by a press outside every menu; this ends the
  // modal loop.
  bool mDone = false;
};

} // namespace

// Each call uses a fresh run, so no hover or result carries over from one menu to the next. It
// returns the menu, possibly a submenu, whose chosen index was set, or nullptr.
IPopupMenu* RunPopupMenu(X11Context& ctx, IPopupMenu& menu, int rootX, int rootY)
{
  PopupMenuRun run(ctx);
  return run.Run(menu, rootX, rootY);
}
