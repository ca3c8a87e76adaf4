#pragma once
// A modal dialog of the kit: labels, group boxes, icons, push buttons, drop-down lists and
// edit fields placed in pixels, a handler that hears each command, the keyboard focus, and
// the result it ends with. The dialog is a model without a window: IGraphics::RunModalDialog
// shows it through the window system (drawn by DialogPainter and run by the X11 back end;
// scripted on the headless one). The kit's message boxes and path-entry dialog are such
// dialogs too. GUI thread.
//
// As with the platform's dialogs: a list reports kSelectionChanged when the user picks an
// item, a button kClicked. Push buttons and edit fields are keyboard tab stops, in the order
// they were added; disabled ones are skipped. The focus starts on the first; Tab and
// Shift+Tab move it, Space presses the focused button, Enter presses the focused push
// button (the default one when the focus is on none), a button's mnemonic letter presses it,
// and Escape or the close box send the command kIDCancel.

#include <functional>
#include <string>
#include <vector>

#include "kit/graphics/IGraphicsStructs.h"
#include "kit/graphics/ITextEdit.h"

class IDialog
{
public:
  enum EKind { kLabel, kGroupBox, kButton, kDropDownList, kEdit, kIcon };
  enum EIcon { kIconInformation, kIconError };
  enum ENotification { kClicked, kSelectionChanged };
  static constexpr int kIDOk = 1;
  static constexpr int kIDCancel = 2;

  struct Control
  {
    EKind mKind = kLabel;
    int mId = -1; // -1 for labels and group boxes without an id
    std::string mText;
    IRECT mRect;
    bool mEnabled = true;
    bool mDefault = false;
    std::vector<std::string> mItems;
    int mSelection = -1;
    char mMnemonic = 0; // a button: typing this letter (either case) presses it
    EIcon mIcon = kIconInformation;
    ITextEdit mEdit; // an edit field's text and caret
  };

  // Called once before the dialog shows.
  using InitHandler = std::function<void(IDialog&)>;
  // Called for every command: the control's id and what happened.
  using CommandHandler = std::function<void(IDialog&, int id, ENotification notification)>;

  IDialog(const char* title, int width, int height) : mTitle(title ? title : ""), mWidth(width), mHeight(height) {}

  void AddLabel(const char* text, const IRECT& rect, int id = -1);
  void AddGroupBox(const char* text, const IRECT& rect, int id = -1);
  void AddButton(int id, const char* text, const IRECT& rect, bool isDefault = false, char mnemonic = 0);
  // rect is the closed box; the list opens under it.
  void AddDropDownList(int id, const IRECT& rect);
  // A one-line text field, the caret after its text.
  void AddEdit(int id, const char* text, const IRECT& rect);
  void AddIcon(EIcon icon, const IRECT& rect);
  void SetHandlers(InitHandler onInit, CommandHandler onCommand);
  // The font of the controls' texts: a family as fontconfig names it and the character
  // cell's height in pixels. Without one the dialog uses the kit's own font.
  void SetFont(const char* family, int size);
  const std::string& FontFamily() const { return mFontFamily; }
  int FontSize() const { return mFontSize; } // 0: the kit's own

  // ---- Lists ----
  void ResetContent(int id);
  // Appends; returns the item's index.
  int AddString(int id, const char* text);
  // -1 leaves the list without selection.
  void SetCurSel(int id, int index);
  int GetCurSel(int id) const;
  int GetCount(int id) const;
  std::string GetItemText(int id, int index) const;
  // The first item equal to text, letters compared without case; -1 when none.
  int FindStringExact(int id, const char* text) const;

  // ---- Edit fields ----
  std::string GetEditText(int id) const;

  // ---- Any control ----
  void EnableControl(int id, bool enabled);
  bool IsControlEnabled(int id) const;
  void SetControlText(int id, const char* text);

  // ---- Running ----
  // From the handler: the dialog closes with result.
  void EndDialog(int result);
  bool Ended() const { return mEnded; }
  int Result() const { return mResult; }

  // ---- Keyboard focus ----
  // The control that has the focus; -1 when none has.
  int FocusedId() const { return mFocus; }
  // The push button Enter presses now: the focused one, else the default one; -1 when none.
  int EnterButtonId() const;

  // ---- What the user does (the window systems call these) ----
  // Prepares a run, calls the init handler and puts the focus on the first tab stop.
  void Begin();
  // The enabled button, list or edit field under a point; null when none.
  const Control* ControlAt(int x, int y) const;
  // Clicks a button (ignored when disabled); it takes the focus.
  void UserClick(int id);
  // Picks an item of a list (ignored when disabled or out of range).
  void UserSelect(int id, int index);
  // The pointer went down on a list or an edit field: it takes the focus.
  void UserFocus(int id);
  // Tab (backward: Shift+Tab): the next enabled tab stop, round the end.
  void UserTab(bool backward);
  // Enter: the button EnterButtonId names; Escape or the close box: kIDCancel.
  void UserEnter();
  void UserCancel();
  // Enter, Escape and Tab as above; the editing keys go to the focused edit field.
  void UserKey(EKey key);
  // Typed text: the focused edit field takes it; otherwise a space presses the focused
  // button and a letter the button of that mnemonic.
  void UserText(const std::string& typed);

  const std::string& Title() const { return mTitle; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  const std::vector<Control>& Controls() const { return mControls; }
  const Control* Find(int id) const;

private:
  Control* FindMutable(int id);
  void Command(int id, ENotification notification);
  // Clicks an enabled button without moving the focus.
  void Press(int id);
  static bool IsTabStop(const Control& control);

  std::string mTitle;
  int mWidth;
  int mHeight;
  std::vector<Control> mControls;
  std::string mFontFamily;
  int mFontSize = 0;
  InitHandler mOnInit;
  CommandHandler mOnCommand;
  bool mEnded = false;
  int mResult = 0;
  int mFocus = -1;
};

// The program's main window: a title, a menu bar of commands directly on the bar, and the
// editor as its client area; optionally an icon.
struct IMainWindowOptions
{
  struct MenuCommand
  {
    int mId;
    std::string mText;
  };
  struct Icon
  {
    int mWidth = 0, mHeight = 0;
    std::vector<uint32_t> mArgb; // straight (not premultiplied) 0xAARRGGBB
  };

  std::string mTitle;
  // The window's class (WM_CLASS: instance name and class name) by which other programs,
  // a second start of this one included, find it; the window also names its process
  // (_NET_WM_PID). Empty: no class.
  std::string mClassInstance;
  std::string mClassName;
  std::vector<MenuCommand> mMenuBar;
  std::vector<Icon> mIcons;
  // A menu command was chosen (GUI thread).
  std::function<void(int id)> mOnMenuCommand;
};
