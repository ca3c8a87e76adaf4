#pragma once
// Pop-up menus: an ordered list of items, each with a text, flags and an optional submenu
// that the item owns. Once shown (IGraphics::CreateIPopupMenu), the menu that holds the
// pick records its position. GUI thread.

#include <memory>
#include <vector>

#include "kit/base/WDL_String.h"

class IPopupMenu;

class IPopupMenuItem
{
public:
  enum Flags { kNoFlags = 0, kDisabled = 1, kTitle = 2, kChecked = 4, kSeparator = 8 };

  explicit IPopupMenuItem(const char* text, int flags = kNoFlags) : mText(text ? text : ""), mFlags(flags) {}
  // A submenu entry; the item takes the submenu over.
  IPopupMenuItem(const char* text, IPopupMenu* submenu);
  virtual ~IPopupMenuItem();
  IPopupMenuItem(const IPopupMenuItem&) = delete;
  IPopupMenuItem& operator=(const IPopupMenuItem&) = delete;

  const char* GetText() const { return mText.Get(); }
  void SetText(const char* text) { mText.Set(text ? text : ""); }
  IPopupMenu* GetSubmenu() const { return mSubmenu; }
  int GetFlags() const { return mFlags; }
  bool GetEnabled() const { return !(mFlags & kDisabled); }
  bool GetChecked() const { return (mFlags & kChecked) != 0; }
  bool GetIsTitle() const { return (mFlags & kTitle) != 0; }
  bool GetIsSeparator() const { return (mFlags & kSeparator) != 0; }
  // A pick can land on it: not disabled, not a title, not a separator.
  bool IsPickable() const { return !(mFlags & (kDisabled | kTitle | kSeparator)); }

  void SetEnabled(bool enabled) { SetFlag(kDisabled, !enabled); }
  void SetDisabled(bool disabled) { SetFlag(kDisabled, disabled); }
  void SetChecked(bool checked) { SetFlag(kChecked, checked); }
  void SetTitle(bool title) { SetFlag(kTitle, title); }

private:
  void SetFlag(int flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }

  WDL_String mText;
  IPopupMenu* mSubmenu = nullptr;
  int mFlags;
};

class IPopupMenu
{
public:
  IPopupMenu() = default;
  virtual ~IPopupMenu() = default;
  IPopupMenu(const IPopupMenu&) = delete;
  IPopupMenu& operator=(const IPopupMenu&) = delete;

  // Inserts the item at index (below 0 or past the end: appends); the menu owns it.
  // Returns the item.
  IPopupMenuItem* AddItem(IPopupMenuItem* item, int index = -1);
  IPopupMenuItem* AddItem(const char* text, int index = -1, int flags = IPopupMenuItem::kNoFlags);
  // A submenu entry (appended); the menu takes the submenu over.
  IPopupMenuItem* AddItem(const char* text, IPopupMenu* submenu);
  IPopupMenuItem* AddSeparator(int index = -1);
  void RemoveItem(int index);
  void Clear() { mItems.clear(); mChosenItemIdx = -1; }

  int NItems() const { return static_cast<int>(mItems.size()); }
  IPopupMenuItem* GetItem(int index) const;
  // Position of the item in this menu, or -1.
  int IndexOf(const IPopupMenuItem* item) const;
  // Position of the entry that holds submenu, or -1 (also for a null submenu).
  int IndexOfSubmenu(const IPopupMenu* submenu) const;

  int GetChosenItemIdx() const { return mChosenItemIdx; }
  void SetChosenItemIdx(int index) { mChosenItemIdx = index; }
  // Forgets the pick here and in every submenu (done before each show).
  void ClearChosen();

  void CheckItem(int index, bool checked);
  void CheckItemAlone(int index);
  void SetItemEnabled(int index, bool enabled);

private:
  std::vector<std::unique_ptr<IPopupMenuItem>> mItems;
  int mChosenItemIdx = -1;
};
