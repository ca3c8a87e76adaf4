/*
 * Implements the test window system: synthetic input goes straight to the graphics object's
 * handlers, while each modal call records what it was shown and then consumes the next scripted
 * answer from its queue, dismissing or cancelling when that queue is empty. Only mouse presses
 * carry the simulated clock, which Click, DoubleClick and Drag advance themselves.
 */
#include "IGraphicsHeadless.h"

#include <memory>

#include "kit/graphics/IPopupMenu.h"
#include "kit/platform/WebBrowser.h"

namespace {

// Copies texts, flags and submenus recursively, so the record stays as shown even if the menu is
// changed or freed later.
std::vector<IGraphicsHeadless::MenuItemRecord> Snapshot(const IPopupMenu& menu)
{
  std::vector<IGraphicsHeadless::MenuItemRecord> items;
  for (int i = 0; i < menu.NItems(); ++i)
  {
    const IPopupMenuItem* item = menu.GetItem(i);
    IGraphicsHeadless::MenuItemRecord record;
    record.mText = item->GetText();
    record.mFlags = item->GetFlags();
    if (item->GetSubmenu())
    {
      record.mHasSubmenu = true;
      record.mSubmenu = Snapshot(*item->GetSubmenu());
    }
    items.push_back(std::move(record));
  }
  return items;
}

} // namespace

IGraphicsHeadless* IGraphicsHeadless::Install(IGraphics* graphics)
{
  auto platform = std::make_unique<IGraphicsHeadless>(graphics);
  IGraphicsHeadless* result = platform.get();
  graphics->SetPlatform(std::move(platform));
  return result;
}

IGraphicsHeadless::IGraphicsHeadless(IGraphics* graphics) : mGraphics(graphics)
{
  graphics->SetDrawLog(&mDrawLog);
}

void* IGraphicsHeadless::OpenWindow(void* /*parent*/)
{
  mOpen = true;
  return this;
}

void IGraphicsHeadless::MouseDown(int x, int y, IMouseMod mod)
{
  mGraphics->OnMouseDown(x, y, mod, mNowMs);
}

void IGraphicsHeadless::MouseUp(int x, int y, IMouseMod mod)
{
  mGraphics->OnMouseUp(x, y, mod);
}

void IGraphicsHeadless::MouseMove(int x, int y, IMouseMod mod)
{
  mGraphics->OnMouseMove(x, y, mod);
}

void IGraphicsHeadless::Click(int x, int y, IMouseMod mod)
{
  // The clock moves 1000 ms before each press, keeping separate clicks apart in time; the move
  // without buttons first brings the pointer to the spot.
  mNowMs += kGapBetweenClicksMs;
  MouseMove(x, y, IMouseMod());
  MouseDown(x, y, mod);
  MouseUp(x, y, mod);
}

void IGraphicsHeadless::DoubleClick(int x, int y, IMouseMod mod)
{
  Click(x, y, mod);
  // The second press comes 100 ms after the first one, on the clock MouseDown passes on.
  mNowMs += kDoubleClickGapMs;
  MouseDown(x, y, mod);
  MouseUp(x, y, mod);
}

void IGraphicsHeadless::Drag(int x0, int y0, int x1, int y1, int steps, IMouseMod mod)
{
  mNowMs += kGapBetweenClicksMs;
  MouseMove(x0, y0, IMouseMod());
  MouseDown(x0, y0, mod);
  steps = steps < 1 ? 1 : steps;
  // Integer steps end exactly on the target: from x 0 to 10 in 4 steps the moves go to 2, 5, 7 and
  // 10.
  for (int i = 1; i <= steps; ++i)
    MouseMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, mod);
  MouseUp(x1, y1, mod);
}

void IGraphicsHeadless::Wheel(int x, int y, int notches, IMouseMod mod)
{
  mGraphics->OnMouseWheel(x, y, mod, notches);
}

void IGraphicsHeadless::Key(EKey key)
{
  mGraphics->OnKeyDown(key);
}

void IGraphicsHeadless::Type(const char* utf8)
{
  mGraphics->OnTextInput(utf8);
}

IPopupMenu* IGraphicsHeadless::ShowPopupMenu(IPopupMenu& menu, int x, int y)
{
  // The menu is recorded before any pick is taken, so dismissed menus appear too; a queued pick is
  // used up even when its path proves invalid, and an empty path skips the loop and dismisses.
  mMenus.push_back({x, y, Snapshot(menu)});
  if (mMenuPicks.empty())
    return nullptr;
  const std::vector<int> path = mMenuPicks.front();
  mMenuPicks.pop_front();
  IPopupMenu* current = &menu;
  for (size_t i = 0; i < path.size(); ++i)
  {
    IPopupMenuItem* item = current->GetItem(path[i]);
    if (!item)
      return nullptr;
    if (i + 1 < path.size())
    {
      current = item->GetSubmenu();
      if (!current)
        return nullptr;
      continue;
    }
    // As on screen: separators, titles, disabled items and submenu entries take no pick.
    if (!item->IsPickable() || item->GetSubmenu())
      return nullptr;
    // The chosen index is set on the submenu that holds the pick, and that submenu is what the
    // caller gets back.
    current->SetChosenItemIdx(path[i]);
    return current;
  }
  return nullptr;
}

int IGraphicsHeadless::ShowMessageBox(const char* text, const char* title, int type)
{
  // A type holding every bit of kMB_YESNO defaults to No; any other type defaults to Cancel.
  int answer = (type & IGraphics::kMB_YESNO) == IGraphics::kMB_YESNO ? IGraphics::kIDNO : IGraphics::kIDCANCEL;
  if (!mMessageBoxAnswers.empty())
  {
    answer = mMessageBoxAnswers.front();
    mMessageBoxAnswers.pop_front();
  }
  mMessageBoxes.push_back({text, title, type, answer});
  return answer;
}

bool IGraphicsHeadless::PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder, const char* extensions)
{
  // The record keeps file and folder as they came in, before file is overwritten with the chosen
  // path or emptied.
  mFilePromptsShown.push_back({file->Get(), folder ? folder->Get() : "", extensions, action});
  std::string chosen;
  if (!mFilePrompts.empty())
  {
    chosen = mFilePrompts.front();
    mFilePrompts.pop_front();
  }
  file->Set(chosen.c_str());
  return !chosen.empty();
}

bool IGraphicsHeadless::OpenURL(const char* url)
{
  mOpenedURLs.push_back(url);
  // Returns true without launching anything unless the real browser was switched on.
  return !mUseWebBrowser || OpenInWebBrowser(url);
}

void* IGraphicsHeadless::OpenMainWindow(const IMainWindowOptions& options)
{
  mMainWindow = options;
  mOpen = true;
  return this;
}

void IGraphicsHeadless::ChooseMenuBarCommand(int id)
{
  if (mOpen && mMainWindow.mOnMenuCommand)
    mMainWindow.mOnMenuCommand(id);
}

int IGraphicsHeadless::RunModalDialog(IDialog& dialog)
{
  mDialogsShown.push_back(dialog.Title());
  dialog.Begin();
  if (!mDialogScripts.empty())
  {
    const std::function<void(IDialog&)> script = std::move(mDialogScripts.front());
    mDialogScripts.pop_front();
    script(dialog);
  }
  // A dialog left open is first cancelled as a user would; if its handler still does not end it,
  // it is ended with kIDCancel, so this call never waits.
  if (!dialog.Ended())
    dialog.UserCancel();
  if (!dialog.Ended())
    dialog.EndDialog(IDialog::kIDCancel);
  return dialog.Result();
}
