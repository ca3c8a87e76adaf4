#pragma once
// What an option command, the update check or the settings file has to show the user, and
// the user's answer that goes back to the command. The engine decides what happens and in
// which order; the editor only shows each step (editor/OptionDialogs) and hands the answer
// back, so no engine code ever waits on a window and an answer that arrives on another
// thread can wait for the editor's thread.

#include <string>

#include "kit/graphics/IGraphicsStructs.h"

struct OptionStep
{
  enum EKind
  {
    kDone,           // nothing (more) to show
    kMessage,        // a box with an OK button: mText, mTitle, mIcon
    kQuestion,       // a Yes/No box: mText, mTitle; the answer goes back to mCommand
    kPathPrompt,     // a file or folder prompt: mAction, mExtensions, the suggested name
                     // mPath and the start folder mFolder; the path goes back to mCommand
    kCheckForUpdate, // the editor starts the update check; its answer comes later
    kOpenPage,       // the editor opens mUrl in the user's browser
  };
  // The message box's icon.
  enum EIcon { kNoIcon, kErrorIcon, kInformationIcon };

  EKind mKind = kDone;
  int mCommand = -1;
  std::string mText;
  std::string mTitle;
  EIcon mIcon = kNoIcon;
  EFileAction mAction = kFileOpen;
  std::string mExtensions;
  std::string mPath;
  std::string mFolder;
  std::string mUrl;

  static OptionStep Message(std::string text, std::string title, EIcon icon = kNoIcon)
  {
    OptionStep step;
    step.mKind = kMessage;
    step.mText = std::move(text);
    step.mTitle = std::move(title);
    step.mIcon = icon;
    return step;
  }
  static OptionStep Question(int command, std::string text, std::string title)
  {
    OptionStep step = Message(std::move(text), std::move(title));
    step.mKind = kQuestion;
    step.mCommand = command;
    return step;
  }
  static OptionStep OfKind(EKind kind)
  {
    OptionStep step;
    step.mKind = kind;
    return step;
  }
};

// The user's answer to a question or a path prompt.
struct OptionAnswer
{
  bool mYes = false;   // a question: Yes (never a close, Escape or No)
  std::string mPath;   // a path prompt: the chosen path, "" when cancelled
  std::string mFolder; // a path prompt: the folder the choice lies in (a folder: itself)
};
