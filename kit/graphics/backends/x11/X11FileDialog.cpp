// File prompts on X11: zenity or kdialog where one is installed, the kit's own path-entry
// dialog otherwise (GUI thread). Programs get an argument vector, never a shell.

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "X11Common.h"
#include "kit/base/WDL_String.h"
#include "kit/graphics/FilePrompt.h"
#include "kit/graphics/IGraphics.h"
#include "kit/platform/Spawn.h"

namespace {

// The argument vector of zenity or kdialog for a file prompt, or empty when neither is
// installed. Every value is one argument: a file name never reaches a shell.
std::vector<std::string> FileDialogCommand(const std::string& start, EFileAction action, const char* extensions)
{
  const std::vector<std::string> filters = FilePrompt::Filters(extensions);
  std::string filterList;
  for (const std::string& filter : filters)
    filterList += (filterList.empty() ? "" : " ") + filter;
  if (FindProgram("zenity"))
  {
    if (action == kFileChooseFolder)
      return {"zenity", "--file-selection", "--directory", "--title=Choose Folder", "--filename=" + start};
    std::vector<std::string> argv = {"zenity", "--file-selection",
                                     action == kFileSave ? "--title=Save File" : "--title=Open File",
                                     "--filename=" + start, "--file-filter=" + filterList};
    if (action == kFileSave)
    {
      argv.push_back("--save");
      argv.push_back("--confirm-overwrite");
    }
    return argv;
  }
  if (FindProgram("kdialog"))
  {
    if (action == kFileChooseFolder)
      return {"kdialog", "--getexistingdirectory", start};
    return {"kdialog", action == kFileSave ? "--getsavefilename" : "--getopenfilename", start, filterList};
  }
  return {};
}

} // namespace

bool RunFileDialog(X11Context& ctx, WDL_String* file, EFileAction action, WDL_String* folder, const char* extensions)
{
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const std::string startFolder = folder && !folder->Empty() ? folder->Get() : home;
  // zenity opens inside a folder given with a trailing '/'.
  const std::string start =
    FilePrompt::JoinPath(startFolder, action == kFileChooseFolder ? std::string() : std::string(file->Get()));
  const std::vector<std::string> argv = FileDialogCommand(start, action, extensions);
  if (argv.empty())
    return RunPathDialog(ctx, file, action, startFolder, extensions);

  // The prompt is another program's window: meanwhile the editor repaints and refreshes.
  SpawnResult result = RunProgram(argv, true, &ctx.mCancelled, [&ctx] { ServeEditorWhileWaiting(ctx); });
  if (ctx.mCancelled.load(std::memory_order_acquire))
  {
    file->Set("");
    return false;
  }
  if (!result.mStarted)
    return RunPathDialog(ctx, file, action, startFolder, extensions);
  std::string chosen = result.mExitCode == 0 ? result.mOutput : std::string();
  while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r'))
    chosen.pop_back();
  if (!chosen.empty() && action == kFileSave)
  {
    // The dialogs check the name the user typed; a name that gets its extension only now
    // is checked here.
    const std::string withExtension = FilePrompt::AddDefaultExtension(chosen, extensions);
    if (withExtension != chosen && access(withExtension.c_str(), F_OK) == 0)
    {
      const std::string question = withExtension + "\nalready exists. Do you want to replace it?";
      if (RunMessageBox(ctx, question.c_str(), "Save File", IGraphics::kMB_YESNO) != IGraphics::kIDYES)
        chosen.clear();
    }
    if (!chosen.empty())
      chosen = withExtension;
  }
  file->Set(chosen.c_str());
  return !chosen.empty();
}
