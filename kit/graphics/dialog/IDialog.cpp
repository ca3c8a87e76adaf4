#include "IDialog.h"

#include <strings.h>

namespace {

IDialog::Control MakeControl(IDialog::EKind kind, int id, const char* text, const IRECT& rect)
{
  IDialog::Control control;
  control.mKind = kind;
  control.mId = id;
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

void IDialog::AddButton(int id, const char* text, const IRECT& rect, bool isDefault)
{
  mControls.push_back(MakeControl(kButton, id, text, rect));
  mControls.back().mDefault = isDefault;
}

void IDialog::AddDropDownList(int id, const IRECT& rect)
{
  mControls.push_back(MakeControl(kDropDownList, id, "", rect));
}

void IDialog::SetHandlers(InitHandler onInit, CommandHandler onCommand)
{
  mOnInit = std::move(onInit);
  mOnCommand = std::move(onCommand);
}

IDialog::Control* IDialog::FindMutable(int id)
{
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
  mFontSize = size > 0 ? size : 0;
}

void IDialog::ResetContent(int id)
{
  if (Control* control = FindMutable(id))
  {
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
  mEnded = true;
  mResult = result;
}

void IDialog::Begin()
{
  mEnded = false;
  mResult = 0;
  if (mOnInit)
    mOnInit(*this);
}

void IDialog::Command(int id, ENotification notification)
{
  if (mOnCommand)
    mOnCommand(*this, id, notification);
  else if (id == kIDOk || id == kIDCancel)
    EndDialog(id);
}

void IDialog::UserClick(int id)
{
  const Control* control = Find(id);
  if (control && control->mKind == kButton && control->mEnabled)
    Command(id, kClicked);
}

void IDialog::UserSelect(int id, int index)
{
  Control* control = FindMutable(id);
  if (!control || control->mKind != kDropDownList || !control->mEnabled || index < 0 ||
      index >= static_cast<int>(control->mItems.size()))
    return;
  control->mSelection = index;
  Command(id, kSelectionChanged);
}

void IDialog::UserEnter()
{
  for (const Control& control : mControls)
    if (control.mKind == kButton && control.mDefault)
    {
      UserClick(control.mId);
      return;
    }
}

void IDialog::UserCancel()
{
  Command(kIDCancel, kClicked);
}
