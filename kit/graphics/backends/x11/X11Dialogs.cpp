// The kit's dialogs on X11: each IDialog (the setup dialog, message boxes, the path-entry
// dialog) in a window of its own, its picture drawn by DialogPainter, and the window's
// events turned into the user's actions on the dialog (GUI thread).

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>

#include "X11Common.h"
#include "X11Surface.h"
#include "kit/base/WDL_String.h"
#include "kit/graphics/IPopupMenu.h"
#include "kit/graphics/dialog/DialogPainter.h"
#include "kit/graphics/dialog/IDialog.h"
#include "kit/graphics/EditorScale.h"
#include "kit/graphics/dialog/KitDialogs.h"

namespace {

constexpr long kDialogEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask;

// The list's items as a menu under its box; picking one selects it.
void OpenList(X11Context& ctx, const X11Surface& surface, IDialog& dialog, const IDialog::Control& list)
{
  IPopupMenu menu;
  for (size_t i = 0; i < list.mItems.size(); ++i)
    menu.AddItem(list.mItems[i].c_str(), -1,
                 static_cast<int>(i) == list.mSelection ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
  const int id = list.mId;
  const IRECT box = ScaledRect(ctx, list.mRect);
  if (IPopupMenu* picked = RunPopupMenu(ctx, menu, surface.mRect.L + box.L, surface.mRect.T + box.B))
    dialog.UserSelect(id, picked->GetChosenItemIdx());
}

void OnKey(IDialog& dialog, XKeyEvent& event)
{
  // The Tab key gives ISO_Left_Tab with Shift: its unshifted symbol names the key.
  if (XLookupKeysym(&event, 0) == XK_Tab)
  {
    dialog.UserTab((event.state & ShiftMask) != 0);
    return;
  }
  std::string typed;
  const EKey key = KeyFromEvent(event, &typed);
  if (key != kKeyNone)
    dialog.UserKey(key);
  else
    dialog.UserText(typed);
}

} // namespace

int RunDialogWindow(X11Context& ctx, IDialog& dialog)
{
  // Drawn at the editor's scale; the pointer's pixels are mapped back to the dialog's layout.
  const int percent = ctx.mScalePercent;
  const auto layout = [percent](int pixel) { return EditorScale::ToLayout(pixel, percent); };
  X11Surface surface(ctx,
                     CenterOnScreen(ctx, std::max(ScaledLength(ctx, dialog.Width()), 1),
                                    std::max(ScaledLength(ctx, dialog.Height()), 1)),
                     false, kDialogEvents, dialog.Title().c_str());
  int pressed = -1;
  dialog.Begin();
  surface.Show();
  bool focused = false;
  // A box opened from the dialog (a question before replacing a file) took the keyboard.
  auto refocus = [&] { XSetInputFocus(ctx.mDisplay, surface.mWindow, RevertToParent, CurrentTime); };
  auto handle = [&](XEvent& event) {
    if (event.xany.window != surface.mWindow)
      return false;
    switch (event.type)
    {
      case Expose:
        if (!focused)
        {
          refocus();
          focused = true;
        }
        break;
      case ButtonPress:
        if (event.xbutton.button != Button1)
          break;
        if (const IDialog::Control* c = dialog.ControlAt(layout(event.xbutton.x), layout(event.xbutton.y)))
        {
          if (c->mKind == IDialog::kButton)
            pressed = c->mId;
          else if (c->mKind == IDialog::kDropDownList)
            OpenList(ctx, surface, dialog, *c);
          else
            dialog.UserFocus(c->mId);
        }
        break;
      case ButtonRelease:
        if (event.xbutton.button == Button1 && pressed != -1)
        {
          const IDialog::Control* c = dialog.ControlAt(layout(event.xbutton.x), layout(event.xbutton.y));
          const int clicked = pressed;
          pressed = -1;
          if (c && c->mId == clicked)
            dialog.UserClick(clicked);
          refocus();
        }
        break;
      case KeyPress:
        OnKey(dialog, event.xkey);
        refocus();
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == ctx.mWmDeleteWindow)
          dialog.UserCancel();
        break;
      default:
        break;
    }
    if (!dialog.Ended())
    {
      DrawDialog(surface.mBuffer, dialog, pressed, percent);
      surface.Put();
    }
    return true;
  };
  if (!RunModalLoop(ctx, handle, [&] { return dialog.Ended(); }))
  {
    // The editor closes: as by the close box, and ended whatever the handler does.
    dialog.UserCancel();
    if (!dialog.Ended())
      dialog.EndDialog(IDialog::kIDCancel);
  }
  return dialog.Result();
}

int RunMessageBox(X11Context& ctx, const char* text, const char* title, int type)
{
  IDialog box = MakeMessageBox(text, title, type);
  return RunDialogWindow(ctx, box);
}

bool RunPathDialog(X11Context& ctx, WDL_String* file, EFileAction action, const std::string& folder,
                   const char* extensions)
{
  PathEntryDialog prompt(action, folder, file->Get(), extensions, [&ctx](const char* text, const char* title, int type) {
    return RunMessageBox(ctx, text, title, type);
  });
  const bool chosen = RunDialogWindow(ctx, prompt.Dialog()) == IDialog::kIDOk;
  file->Set(chosen ? prompt.Chosen().c_str() : "");
  return chosen;
}
