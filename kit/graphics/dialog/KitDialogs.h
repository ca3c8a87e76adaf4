#pragma once
// The kit's own modal dialogs, built as IDialogs for the window systems to run: the message
// box and the path-entry dialog (the file prompt of last resort). GUI thread.

#include <functional>
#include <string>

#include "IDialog.h"
#include "kit/graphics/IGraphicsStructs.h"

// The message box: the text in lines (tabs to stops of eight characters), an icon for the
// error and information types, and "OK", or "Yes" and "No", on the bottom right, the first
// the default. It ends with the answer IGraphics::ShowMessageBox gives: the button's, and
// for Escape or the close box OK, or No; Y and N answer a question.
IDialog MakeMessageBox(const char* text, const char* title, int type);

// The path-entry dialog: what to do, the file types, a field that starts with the folder and
// the suggested name, and the action's button and "Cancel". Its button takes the typed path
// ("~/" is the home folder, a relative path lies in the folder) only when it fits the
// action: an existing file to open, a folder to choose, a file name to save under (with the
// first extension added when it has none; asking before one is replaced). ask shows a
// message box (IGraphics::ShowMessageBox's types and answers) for what is not found and the
// question before replacing.
class PathEntryDialog
{
public:
  using Ask = std::function<int(const char* text, const char* title, int type)>;

  PathEntryDialog(EFileAction action, const std::string& folder, const char* file, const char* extensions, Ask ask);
  PathEntryDialog(const PathEntryDialog&) = delete;
  PathEntryDialog& operator=(const PathEntryDialog&) = delete;

  IDialog& Dialog() { return mDialog; }
  // The path taken, once the dialog ended with IDialog::kIDOk.
  const std::string& Chosen() const { return mChosen; }

  static constexpr int kField = 100;

private:
  // True when the typed path fits the action (then it is chosen).
  bool Accept();

  EFileAction mAction;
  std::string mStart;
  std::string mHome;
  std::string mExtensions;
  Ask mAsk;
  IDialog mDialog;
  std::string mChosen;
};
