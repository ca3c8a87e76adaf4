/*
 * Holds a dialog's controls and runs its interaction without a window. The Add methods append
 * controls in order, and that order is also the tab order and the hit-test order. The list, edit
 * and enable setters find controls by id, where -1 never matches. Begin must run before the User
 * methods: it resets the result, runs the init handler and places the focus. The window system
 * then reports input through the User methods. These route commands to the handler, which may call
 * EndDialog; Ended and Result report the outcome.
 */
#include "IDialog.h"

#include <strings.h>

#include <cctype>

namespace {

IDialog::Control MakeControl(IDialog::EKind kind, int id, const char* text, const IRECT& rect)
{
  IDialog::Control control;
  control.mKind = kind;
  control.mId = id;
  // A null text becomes empty, as in every setter here.
  control.mText = text ? text : "";
  control.mRect = rect;
  return control;
}

} // namespace

void IDialog::AddLabel(const char* text, const IRECT& rect, int id)
{
  mControls.push_back(MakeControl(kLabel, id, text, rect));
}

void IDialog::AddGroupBox(const char* text, const IRECT& rect, int id)
{
  mControls.push_back(MakeControl(kGroupBox, id, text, rect));
}

void IDialog::AddButton(int id, const char* text, const IRECT& rect, bool isDefault, char mnemonic)
{
  mControls.push_back(MakeControl(kButton, id, text, rect));
  mControls.back().mDefault = isDefault;
  // The mnemonic is stored in lower case so that UserText, which lowers the typed letter, matches
  // either case; 0 stays 0, meaning none.
  mControls.back().mMnemonic = static_cast<char>(std::tolower(static_cast<unsigned char>(mnemonic)));
}

void IDialog::AddDropDownList(int id, const IRECT& rect)
{
  mControls.push_back(MakeControl(kDropDownList, id, "", rect));
}

void IDialog::AddEdit(int id, const char* text, const IRECT& rect)
{
  // An edit field keeps its text in mEdit, not in mText.
  mControls.push_back(MakeControl(kEdit, id, "", rect));
  mControls.back().mEdit.Start(text ? text : "", 0);
}

void IDialog::AddIcon(EIcon icon, const IRECT& rect)
{
  // Icons get id -1, so Find never returns them and they take no focus or commands.
  mControls.push_back(MakeControl(kIcon, -1, "", rect));
  mControls.back().mIcon = icon;
}

void IDialog::SetHandlers(InitHandler onInit, CommandHandler onCommand)
{
  mOnInit = std::move(onInit);
  mOnCommand = std::move(onCommand);
}

IDialog::Control* IDialog::FindMutable(int id)
{
  // With duplicate ids the first control added wins; id -1 is never found, so anonymous labels
  // cannot be changed later.
  for (Control& control : mControls)
    if (control.mId == id && id != -1)
      return &control;
  return nullptr;
}

const IDialog::Control* IDialog::Find(int id) const
{
  for (const Control& control : mControls)
    if (control.mId == id && id != -1)
      return &control;
  return nullptr;
}

void IDialog::SetFont(const char* family, int size)
{
  mFontFamily = family ? family : "";
  // A size of zero or less is stored as 0, which makes the painter fall back to the kit's font.
  mFontSize = size > 0 ? size : 0;
}

void IDialog::ResetContent(int id)
{
  if (Control* control = FindMutable(id))
  {
    // Clearing the items also drops the selection, so no stale index remains.
    control->mItems.clear();
    control->mSelection = -1;
  }
}

int IDialog::AddString(int id, const char* text)
{
  Control* control = FindMutable(id);
  if (!control)
    return -1;
  control->mItems.emplace_back(text ? text : "");
  return static_cast<int>(control->mItems.size()) - 1;
}

void IDialog::SetCurSel(int id, int index)
{
  if (Control* control = FindMutable(id))
    control->mSelection = index >= 0 && index < static_cast<int>(control->mItems.size()) ? index : -1;
}

int IDialog::GetCurSel(int id) const
{
  const Control* control = Find(id);
  return control ? control->mSelection : -1;
}

int IDialog::GetCount(int id) const
{
  const Control* control = Find(id);
  return control ? static_cast<int>(control->mItems.size()) : 0;
}

std::string IDialog::GetItemText(int id, int index) const
{
  const Control* control = Find(id);
  if (!control || index < 0 || index >= static_cast<int>(control->mItems.size()))
    return {};
  return control->mItems[static_cast<size_t>(index)];
}

int IDialog::FindStringExact(int id, const char* text) const
{
  const Control* control = Find(id);
  if (!control || !text)
    return -1;
  for (size_t i = 0; i < control->mItems.size(); ++i)
    if (strcasecmp(control->mItems[i].c_str(), text) == 0)
      return static_cast<int>(i);
  return -1;
}

std::string IDialog::GetEditText(int id) const
{
  const Control* control = Find(id);
  // A control that is not an edit field yields an empty string.
  return control && control->mKind == kEdit ? control->mEdit.Text() : std::string();
}

void IDialog::EnableControl(int id, bool enabled)
{
  if (Control* control = FindMutable(id))
    control->mEnabled = enabled;
}

bool IDialog::IsControlEnabled(int id) const
{
  const Control* control = Find(id);
  return control && control->mEnabled;
}

void IDialog::SetControlText(int id, const char* text)
{
  if (Control* control = FindMutable(id))
    control->mText = text ? text : "";
}

void IDialog::EndDialog(int result)
{
  // Nothing closes here; the running loop sees Ended and Result.
  mEnded = true;
  mResult = result;
}

bool IDialog::IsTabStop(const Control& control)
{
  return (control.mKind == kButton || control.mKind == kEdit) && control.mEnabled && control.mId != -1;
}

int IDialog::EnterButtonId() const
{
  // A focused enabled push button takes Enter; otherwise it goes to the first button added with
  // the default flag.
  if (const Control* focused = Find(mFocus); focused && focused->mKind == kButton && focused->mEnabled)
    return mFocus;
  for (const Control& control : mControls)
    if (control.mKind == kButton && control.mDefault)
      return control.mId;
  return -1;
}

void IDialog::Begin()
{
  // Resetting these lets the same dialog object be run again.
  mEnded = false;
  mResult = 0;
  mFocus = -1;
  if (mOnInit)
    mOnInit(*this);
  // The focus is placed after the init handler, so controls it disabled are skipped. From focus -1
  // the forward tab lands on the first tab stop.
  UserTab(false);
}

const IDialog::Control* IDialog::ControlAt(int x, int y) const
{
  for (const Control& c : mControls)
    if ((c.mKind == kButton || c.mKind == kDropDownList || c.mKind == kEdit) && c.mEnabled && c.mRect.Contains(x, y))
      return &c;
  return nullptr;
}

void IDialog::Command(int id, ENotification notification)
{
  // With a handler installed it decides everything, including ending. Without one, only OK and
  // Cancel end the dialog, with their id as result.
  if (mOnCommand)
    mOnCommand(*this, id, notification);
  else if (id == kIDOk || id == kIDCancel)
    EndDialog(id);
}

void IDialog::Press(int id)
{
  const Control* control = Find(id);
  if (control && control->mKind == kButton && control->mEnabled)
    Command(id, kClicked);
}

void IDialog::UserClick(int id)
{
  const Control* control = Find(id);
  if (!control || control->mKind != kButton || !control->mEnabled)
    return;
  // The focus moves before the command, so the handler sees the clicked button as focused.
  mFocus = id;
  Press(id);
}

void IDialog::UserSelect(int id, int index)
{
  Control* control = FindMutable(id);
  if (!control || control->mKind != kDropDownList || !control->mEnabled || index < 0 ||
      index >= static_cast<int>(control->mItems.size()))
    return;
  mFocus = id;
  // The selection is stored before the command so that GetCurSel in the handler returns the new
  // item.
  control->mSelection = index;
  Command(id, kSelectionChanged);
}

void IDialog::UserFocus(int id)
{
  const Control* control = Find(id);
  // Labels and group boxes never take the focus, and icons cannot be found by id.
  if (control && control->mEnabled && control->mKind != kLabel && control->mKind != kGroupBox)
    mFocus = id;
}

void IDialog::UserTab(bool backward)
{
  const int count = static_cast<int>(mControls.size());
  // Without a current focus the search starts just before the first control (forward) or just
  // after the last (backward).
  int from = backward ? count : -1;
  for (int i = 0; i < count; ++i)
    if (mControls[static_cast<size_t>(i)].mId == mFocus && mFocus != -1)
      from = i;
  // At most count steps visit each control once; if none is a tab stop, the focus stays where it
  // was.
  for (int step = 1; step <= count; ++step)
  {
    // The double modulo keeps negative indices in range. With count 5, from 0 and one step
    // backward, (-1 % 5 + 5) % 5 = 4.
    const int i = ((from + (backward ? -step : step)) % count + count) % count;
    if (IsTabStop(mControls[static_cast<size_t>(i)]))
    {
      mFocus = mControls[static_cast<size_t>(i)].mId;
      return;
    }
  }
}

void IDialog::UserEnter()
{
  const int id = EnterButtonId();
  if (id != -1)
    Press(id);
}

void IDialog::UserCancel()
{
  // Cancel goes through Command, so a handler may ignore it and keep the dialog open.
  Command(kIDCancel, kClicked);
}

void IDialog::UserKey(EKey key)
{
  switch (key)
  {
    case kKeyEnter:
      UserEnter();
      return;
    case kKeyEscape:
      UserCancel();
      return;
    case kKeyTab:
      UserTab(false);
      return;
    default:
      // Other keys reach only a focused edit field and are dropped otherwise.
      if (Control* focused = FindMutable(mFocus); focused && focused->mKind == kEdit)
        focused->mEdit.Key(key);
      return;
  }
}

void IDialog::UserText(const std::string& typed)
{
  if (typed.empty())
    return;
  Control* focused = FindMutable(mFocus);
  if (focused && focused->mKind == kEdit)
  {
    // A focused edit field takes all typed text, spaces and letters included, so mnemonics and
    // Space do not fire while it has the focus.
    focused->mEdit.Insert(typed.c_str());
    return;
  }
  if (typed == " ")
  {
    if (focused && focused->mKind == kButton)
      Press(mFocus);
    return;
  }
  // Only single-byte input can match a mnemonic, so multi-byte characters are ignored.
  if (typed.size() != 1)
    return;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(typed[0])));
  // The first enabled button with that mnemonic, in the order added, is pressed.
  for (const Control& control : mControls)
    if (control.mKind == kButton && control.mMnemonic != 0 && control.mMnemonic == letter && control.mEnabled)
    {
      Press(control.mId);
      return;
    }
}
