/*
 * Builds and queries pop-up menus: each menu owns its items through unique pointers and each item
 * deletes its submenu, so removing an entry or clearing the menu frees its whole subtree.
 * Positions out of range make lookups return null and edits do nothing, while adding at one
 * appends.
 */
#include "IPopupMenu.h"

IPopupMenuItem::IPopupMenuItem(const char* text, IPopupMenu* submenu)
  : mText(text ? text : ""), mSubmenu(submenu), mFlags(kNoFlags)
{
}

IPopupMenuItem::~IPopupMenuItem()
{
  // The submenu given to the two-argument constructor is owned here, so it must not be deleted
  // elsewhere or handed to a second item.
  delete mSubmenu;
}

IPopupMenuItem* IPopupMenu::AddItem(IPopupMenuItem* item, int index)
{
  if (!item)
    return nullptr;
  // An index equal to NItems lands here too, which is the same place an insert at the end would
  // give.
  if (index < 0 || index >= NItems())
    mItems.emplace_back(item);
  else
    mItems.emplace(mItems.begin() + index, item);
  return item;
}

IPopupMenuItem* IPopupMenu::AddItem(const char* text, int index, int flags)
{
  return AddItem(new IPopupMenuItem(text, flags), index);
}

IPopupMenuItem* IPopupMenu::AddItem(const char* text, IPopupMenu* submenu)
{
  return AddItem(new IPopupMenuItem(text, submenu), -1);
}

IPopupMenuItem* IPopupMenu::AddSeparator(int index)
{
  return AddItem(new IPopupMenuItem("", IPopupMenuItem::kSeparator), index);
}

void IPopupMenu::RemoveItem(int index)
{
  if (index >= 0 && index < NItems())
    mItems.erase(mItems.begin() + index);
}

IPopupMenuItem* IPopupMenu::GetItem(int index) const
{
  return index >= 0 && index < NItems() ? mItems[static_cast<size_t>(index)].get() : nullptr;
}

int IPopupMenu::IndexOf(const IPopupMenuItem* item) const
{
  for (int i = 0; i < NItems(); ++i)
    if (mItems[static_cast<size_t>(i)].get() == item)
      return i;
  return -1;
}

int IPopupMenu::IndexOfSubmenu(const IPopupMenu* submenu) const
{
  if (!submenu)
    return -1;
  for (int i = 0; i < NItems(); ++i)
    if (mItems[static_cast<size_t>(i)]->GetSubmenu() == submenu)
      return i;
  return -1;
}

void IPopupMenu::ClearChosen()
{
  mChosenItemIdx = -1;
  for (auto& item : mItems)
    if (item->GetSubmenu())
      item->GetSubmenu()->ClearChosen();
}

void IPopupMenu::CheckItem(int index, bool checked)
{
  if (IPopupMenuItem* item = GetItem(index))
    item->SetChecked(checked);
}

void IPopupMenu::CheckItemAlone(int index)
{
  // Checks only the item at index and unchecks every other one, separators and titles included; an
  // index out of range leaves all items unchecked.
  for (int i = 0; i < NItems(); ++i)
    mItems[static_cast<size_t>(i)]->SetChecked(i == index);
}

void IPopupMenu::SetItemEnabled(int index, bool enabled)
{
  if (IPopupMenuItem* item = GetItem(index))
    item->SetEnabled(enabled);
}
