/*
 * Builds the kit's two modal dialogs as IDialog objects, laid out with the fixed pixel constants
 * below, with buttons placed by AddButtonRow and closing through a handler given to SetHandlers.
 * The message box is sized to its measured text lines. The path-entry dialog's handler captures
 * this, so the PathEntryDialog must outlive any run of its IDialog. Its Accept method checks the
 * typed path, asks through mAsk when a path is missing or a save would replace a file, and stores
 * the path it takes in mChosen.
 */
#include "KitDialogs.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "DialogLook.h"
#include "kit/graphics/FilePrompt.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/drawing/TextRenderer.h"
#include "kit/platform/FileSystem.h"

namespace {

constexpr int kMargin = 16;
constexpr int kLineHeight = 18;
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 10;
constexpr int kIconSize = 32;
constexpr int kTabChars = 8;
constexpr int kMinBoxWidth = 280;
constexpr int kPathDialogWidth = 560;
constexpr int kFieldHeight = 24;
constexpr int kFieldGap = 6;

struct ButtonSpec
{
  const char* mText;
  int mId;
  char mMnemonic;
};

// Null text reads as empty and gives one empty line, and a trailing newline adds a final empty
// line. Carriage returns are dropped.
std::vector<std::string> SplitLines(const char* text)
{
  std::vector<std::string> lines;
  std::string line;
  for (const char* p = text ? text : ""; ; ++p)
  {
    if (*p == '\n' || *p == '\0')
    {
      lines.push_back(line);
      line.clear();
      if (*p == '\0')
        break;
    }
    else if (*p == '\t')
    {
      // The do-while always adds at least one space, so a tab already at a stop still moves a full
      // stop. Example: "a\tb" is "a", seven spaces, then "b", while a leading tab gives eight
      // spaces.
      do
        line += ' ';
      while (line.size() % kTabChars != 0);
    }
    else if (*p != '\r')
    {
      line += *p;
    }
  }
  return lines;
}

// The buttons in a row on the bottom right, the first the default.
void AddButtonRow(IDialog& dialog, std::initializer_list<ButtonSpec> buttons)
{
  const int count = static_cast<int>(buttons.size());
  // x starts where the whole row of buttons and gaps ends kMargin from the right edge. Example:
  // width 280 with two buttons gives 280 - 16 - 168 - 10 = 86.
  int x = dialog.Width() - kMargin - count * kButtonWidth - (count - 1) * kButtonGap;
  const int y = dialog.Height() - kMargin - kButtonHeight;
  bool first = true;
  for (const ButtonSpec& button : buttons)
  {
    dialog.AddButton(button.mId, button.mText, IRECT(x, y, x + kButtonWidth, y + kButtonHeight), first,
                     button.mMnemonic);
    first = false;
    x += kButtonWidth + kButtonGap;
  }
}

bool HasFlag(int type, int flag)
{
  // All bits of flag must be set in type, not just any one of them.
  return (type & flag) == flag;
}

// The window title, the button and the line above the field of each action.
struct PathDialogTexts
{
  const char* mTitle;
  const char* mButton;
  const char* mPrompt;
};

// Any action other than save and choose-folder gets the open texts.
PathDialogTexts TextsOf(EFileAction action)
{
  switch (action)
  {
    case kFileSave:
      return {"Save File", "Save", "Save the file as:"};
    case kFileChooseFolder:
      return {"Choose Folder", "Choose", "Choose the folder:"};
    case kFileOpen:
    default:
      return {"Open File", "Open", "Open the file:"};
  }
}

} // namespace

IDialog MakeMessageBox(const char* text, const char* title, int type)
{
  const bool yesNo = HasFlag(type, IGraphics::kMB_YESNO);
  const bool error = HasFlag(type, IGraphics::kMB_ICONERROR);
  const bool icon = error || HasFlag(type, IGraphics::kMB_ICONINFORMATION);
  const std::vector<std::string> lines = SplitLines(text);
  const IText style = Style(kTextColor);
  int textWidth = 0;
  for (const std::string& line : lines)
    textWidth = std::max(textWidth, TextRenderer::Measure(style, line.c_str()).mWidth);
  const int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
  // Example: an icon and a 300-pixel line give textLeft 16 + 32 + 16 = 64 and width max(280, 64 +
  // 300 + 16) = 380.
  const int width = std::max(kMinBoxWidth, textLeft + textWidth + kMargin);
  // The text block is never shorter than the icon, so one line with an icon takes 32 pixels, not
  // 18.
  const int textHeight = std::max(static_cast<int>(lines.size()) * kLineHeight, icon ? kIconSize : 0);
  const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;

  IDialog dialog(title, width, height);
  if (icon)
    dialog.AddIcon(error ? IDialog::kIconError : IDialog::kIconInformation,
                   IRECT(kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize));
  int y = kMargin;
  for (const std::string& line : lines)
  {
    dialog.AddLabel(line.c_str(), IRECT(textLeft, y, width - kMargin, y + kLineHeight));
    y += kLineHeight;
  }
  if (yesNo)
    AddButtonRow(dialog, {{"Yes", IGraphics::kIDYES, 'y'}, {"No", IGraphics::kIDNO, 'n'}});
  else
    AddButtonRow(dialog, {{"OK", IGraphics::kIDOK, 0}});
  // kIDCancel becomes No for a question and OK otherwise, so the caller only sees answers of the
  // buttons shown.
  const int cancelAnswer = yesNo ? IGraphics::kIDNO : IGraphics::kIDOK;
  dialog.SetHandlers(nullptr, [cancelAnswer](IDialog& d, int id, IDialog::ENotification) {
    d.EndDialog(id == IDialog::kIDCancel ? cancelAnswer : id);
  });
  return dialog;
}

// The height always leaves room for two label lines, even when a folder choice shows only one: 16
// + 36 + 6 + 24 + 16 + 26 + 16 = 140.
PathEntryDialog::PathEntryDialog(EFileAction action, const std::string& folder, const char* file,
                                 const char* extensions, Ask ask)
  : mAction(action),
    mHome(std::getenv("HOME") ? std::getenv("HOME") : ""),
    mExtensions(extensions ? extensions : ""),
    mAsk(std::move(ask)),
    mDialog(TextsOf(action).mTitle, kPathDialogWidth,
            kMargin + 2 * kLineHeight + kFieldGap + kFieldHeight + kMargin + kButtonHeight + kMargin)
{
  // This is assigned in the body because mStart is declared before mHome, and in the initialiser
  // list it would be set before mHome.
  mStart = folder.empty() ? mHome : folder;
  const PathDialogTexts texts = TextsOf(action);
  const bool choosingFolder = action == kFileChooseFolder;
  std::string filters;
  for (const std::string& filter : FilePrompt::Filters(mExtensions.c_str()))
    filters += (filters.empty() ? "" : ";") + filter;

  const int right = kPathDialogWidth - kMargin;
  mDialog.AddLabel(texts.mPrompt, IRECT(kMargin, kMargin, right, kMargin + kLineHeight));
  if (!choosingFolder)
    mDialog.AddLabel(("Files of type " + filters).c_str(),
                     IRECT(kMargin, kMargin + kLineHeight, right, kMargin + 2 * kLineHeight));
  const int fieldTop = kMargin + 2 * kLineHeight + kFieldGap;
  mDialog.AddEdit(kField, FilePrompt::JoinPath(mStart, choosingFolder ? "" : (file ? file : "")).c_str(),
                  IRECT(kMargin, fieldTop, right, fieldTop + kFieldHeight));
  AddButtonRow(mDialog, {{texts.mButton, IDialog::kIDOk, 0}, {"Cancel", IDialog::kIDCancel, 0}});
  // On Ok the dialog ends only when Accept takes the path, so a refused path leaves it open for
  // editing.
  mDialog.SetHandlers(nullptr, [this](IDialog& d, int id, IDialog::ENotification) {
    if (id == IDialog::kIDCancel)
      d.EndDialog(IDialog::kIDCancel);
    else if (id == IDialog::kIDOk && Accept())
      d.EndDialog(IDialog::kIDOk);
  });
}

bool PathEntryDialog::Accept()
{
  const char* title = TextsOf(mAction).mTitle;
  std::string path = mDialog.GetEditText(kField);
  // Only a leading "~/" is expanded, so "~/a" becomes mHome + "/a".
  if (path.rfind("~/", 0) == 0)
    path = mHome + path.substr(1);
  path = FilePrompt::JoinPath(mStart, path);
  if (mAction == kFileChooseFolder)
  {
    path = FilePrompt::WithoutTrailingSeparator(path);
    if (!IsFolder(path.c_str()))
    {
      mAsk((path + "\nFolder not found.").c_str(), title, IGraphics::kMB_OK);
      return false;
    }
  }
  else if (mAction == kFileSave)
  {
    path = FilePrompt::AddDefaultExtension(path, mExtensions.c_str());
    // A save path that is empty or ends in '/' names no file and is refused without a message.
    if (path.empty() || path.back() == '/')
      return false;
    // An existing file is replaced only on a Yes answer. Any other answer keeps the dialog open.
    if (PathExists(path.c_str()) &&
        mAsk((path + "\nalready exists. Do you want to replace it?").c_str(), title, IGraphics::kMB_YESNO) !=
          IGraphics::kIDYES)
      return false;
  }
  else if (!IsRegularFile(path.c_str()))
  {
    mAsk((path + "\nFile not found.").c_str(), title, IGraphics::kMB_OK);
    return false;
  }
  // mChosen is set only here, so a refused path leaves it unchanged.
  mChosen = path;
  return true;
}
