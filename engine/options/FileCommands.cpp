#include "FileCommands.h"

#include <cstdio>
#include <string>

#include "engine/Gantrix.h"
#include "engine/options/CommandMessages.h"
#include "engine/options/OptionMenuCommands.h"
#include "engine/options/ProgramFileName.h"
#include "engine/options/RememberedFolders.h"
#include "kit/graphics/IGraphics.h"
#include "kit/platform/FileSystem.h"

namespace {

constexpr const char* kProgramExtension = "fxp";
constexpr const char* kBankExtension = "fxb";
constexpr const char* kSuggestedBankName = "Gantrix";

struct FileDialogRequest
{
  EFileAction mAction = kFileOpen;
  const char* mExtensions = "";
  std::string mSuggestedName;
  std::string mStartFolder;
};

FileDialogRequest RequestFor(Gantrix* plug, int command, const RememberedFolders& folders)
{
  FileDialogRequest request;
  request.mStartFolder = folders.ProgramFileFolder();
  switch (command)
  {
    case kCmdLoadProgram:
      request.mExtensions = kProgramExtension;
      break;
    case kCmdSaveProgram:
      request.mAction = kFileSave;
      request.mExtensions = kProgramExtension;
      request.mSuggestedName = SuggestedProgramFileName(plug->GetPresetName(plug->GetCurrentPresetIdx()));
      break;
    case kCmdLoadBank:
      request.mExtensions = kBankExtension;
      break;
    case kCmdSaveBank:
      request.mAction = kFileSave;
      request.mExtensions = kBankExtension;
      request.mSuggestedName = kSuggestedBankName;
      break;
    case kCmdSelectStartupBank:
      // Only an existing bank can be the startup bank: an open dialog.
      request.mExtensions = kBankExtension;
      request.mStartFolder = folders.StartupBankFolder();
      break;
    case kCmdProgramFilesFolder:
      request.mAction = kFileChooseFolder;
      if (request.mStartFolder.empty())
        request.mStartFolder = plug->GetDocumentsPath().Get();
      break;
    default:
      break;
  }
  return request;
}

// Shows the dialog. Returns the chosen path (empty when cancelled); *chosenFolder becomes
// the folder the choice lies in (for a folder dialog, the folder itself).
std::string AskForPath(IGraphics* graphics, const FileDialogRequest& request, std::string* chosenFolder)
{
  WDL_String path(request.mSuggestedName.c_str());
  WDL_String folder(request.mStartFolder.c_str());
  if (!graphics->PromptForFile(&path, request.mAction, &folder, request.mExtensions))
    return {};
  *chosenFolder = folder.Get();
  return path.Get();
}

void LoadOrSave(Gantrix* plug, IGraphics* graphics, int command, const std::string& path)
{
  const WDL_String file(path.c_str());
  switch (command)
  {
    case kCmdLoadProgram:
      if (!plug->LoadProgramFromFXP(file))
        CommandMessages::ShowLoadError(graphics);
      break;
    case kCmdSaveProgram:
      plug->ModifyCurrentPreset(nullptr); // the live state goes into the file
      if (!plug->SaveProgramAsFXP(file))
        CommandMessages::ShowSaveError(graphics);
      break;
    case kCmdLoadBank:
      if (!plug->LoadBankFromFXB(file))
        CommandMessages::ShowLoadError(graphics);
      break;
    case kCmdSaveBank:
      plug->ModifyCurrentPreset(nullptr);
      if (!plug->SaveBankAsFXB(file))
        CommandMessages::ShowSaveError(graphics);
      break;
    default:
      break;
  }
}

} // namespace

void RunFileCommand(Gantrix* plug, IGraphics* graphics, int command)
{
  RememberedFolders& folders = ProcessRememberedFolders();
  std::string chosenFolder;
  const std::string path = AskForPath(graphics, RequestFor(plug, command, folders), &chosenFolder);
  if (path.empty())
    return;

  switch (command)
  {
    case kCmdSelectStartupBank:
      // Nothing is loaded now: the next plug-in object starts with it.
      if (!IsRegularFile(path.c_str()))
      {
        std::fprintf(stderr, "Select Startup Bank: no such file: %s\n", path.c_str());
        CommandMessages::ShowLoadError(graphics);
        return;
      }
      plug->SetStartupBank(path.c_str());
      folders.SetStartupBankFolder(chosenFolder);
      break;
    case kCmdProgramFilesFolder:
      if (!IsFolder(path.c_str()))
      {
        std::fprintf(stderr, "Default Path for Program Files: no such folder: %s\n", path.c_str());
        return;
      }
      folders.SetProgramFileFolder(path);
      plug->SetProgramFilesPath(path.c_str());
      break;
    default:
      LoadOrSave(plug, graphics, command, path);
      // Success or not, the next program or bank dialog opens where this one ended.
      folders.SetProgramFileFolder(chosenFolder);
      break;
  }
}
