/*
 * Handles the option menu's file commands in two steps: FilePromptFor builds the path dialog
 * request for a command, and CarryOutFileCommand acts on the chosen path. Program and bank
 * commands load or save through the plug-in and return an error step on failure. The startup bank
 * and program-files folder commands only record the choice. The process-wide remembered folders
 * decide where each dialog opens and are updated after an answer.
 */
#include "FileCommands.h"

#include <cstdio>
#include <string>

#include "engine/Gantrix.h"
#include "engine/options/CommandMessages.h"
#include "engine/options/OptionMenuCommands.h"
#include "engine/options/ProgramFileName.h"
#include "engine/options/RememberedFolders.h"
#include "kit/platform/FileSystem.h"

namespace {

constexpr const char* kProgramExtension = "fxp";
constexpr const char* kBankExtension = "fxb";
constexpr const char* kSuggestedBankName = "Gantrix";

OptionStep RequestFor(Gantrix* plug, int command, const RememberedFolders& folders)
{
  // Each dialog starts in the remembered program-file folder unless its case picks another.
  OptionStep request = OptionStep::OfKind(OptionStep::kPathPrompt);
  request.mCommand = command;
  request.mFolder = folders.ProgramFileFolder();
  switch (command)
  {
    case kCmdLoadProgram:
      request.mExtensions = kProgramExtension;
      break;
    case kCmdSaveProgram:
      request.mAction = kFileSave;
      request.mExtensions = kProgramExtension;
      // The save dialog proposes a file name derived from the current program's name.
      request.mPath = SuggestedProgramFileName(plug->GetPresetName(plug->GetCurrentPresetIdx()));
      break;
    case kCmdLoadBank:
      request.mExtensions = kBankExtension;
      break;
    case kCmdSaveBank:
      request.mAction = kFileSave;
      request.mExtensions = kBankExtension;
      request.mPath = kSuggestedBankName;
      break;
    case kCmdSelectStartupBank:
      // Only an existing bank can be the startup bank: an open dialog.
      request.mExtensions = kBankExtension;
      request.mFolder = folders.StartupBankFolder();
      break;
    case kCmdProgramFilesFolder:
      request.mAction = kFileChooseFolder;
      // With no remembered folder, the folder chooser opens in the documents path.
      if (request.mFolder.empty())
        request.mFolder = plug->GetDocumentsPath().Get();
      break;
    default:
      break;
  }
  return request;
}

OptionStep LoadOrSave(Gantrix* plug, int command, const std::string& path)
{
  const WDL_String file(path.c_str());
  switch (command)
  {
    case kCmdLoadProgram:
      if (!plug->LoadProgramFromFXP(file))
        return CommandMessages::LoadError();
      break;
    case kCmdSaveProgram:
      plug->ModifyCurrentPreset(nullptr); // the live state goes into the file
      if (!plug->SaveProgramAsFXP(file))
        return CommandMessages::SaveError();
      break;
    case kCmdLoadBank:
      if (!plug->LoadBankFromFXB(file))
        return CommandMessages::LoadError();
      break;
    case kCmdSaveBank:
      // As with a program save, the live state enters the current program before the bank is
      // written.
      plug->ModifyCurrentPreset(nullptr);
      if (!plug->SaveBankAsFXB(file))
        return CommandMessages::SaveError();
      break;
    default:
      break;
  }
  // Success returns a default step, so no message follows.
  return {};
}

} // namespace

OptionStep FilePromptFor(Gantrix* plug, int command)
{
  return RequestFor(plug, command, ProcessRememberedFolders());
}

OptionStep CarryOutFileCommand(Gantrix* plug, int command, const OptionAnswer& answer)
{
  const std::string& path = answer.mPath;
  // An empty path or a missing plug-in does nothing, and the remembered folders stay unchanged.
  if (!plug || path.empty())
    return {};
  RememberedFolders& folders = ProcessRememberedFolders();
  switch (command)
  {
    case kCmdSelectStartupBank:
      // Nothing is loaded now: the next plug-in object starts with it.
      if (!IsRegularFile(path.c_str()))
      {
        std::fprintf(stderr, "Select Startup Bank: no such file: %s\n", path.c_str());
        return CommandMessages::LoadError();
      }
      plug->SetStartupBank(path.c_str());
      // The next startup-bank dialog opens in the folder this one ended in.
      folders.SetStartupBankFolder(answer.mFolder);
      return {};
    case kCmdProgramFilesFolder:
      if (!IsFolder(path.c_str()))
      {
        std::fprintf(stderr, "Default Path for Program Files: no such folder: %s\n", path.c_str());
        // A missing folder is only logged: the user sees no message and nothing is stored.
        return {};
      }
      // The chosen folder itself, not the dialog's last folder, becomes both the remembered folder
      // and the plug-in's program-files path.
      folders.SetProgramFileFolder(path);
      plug->SetProgramFilesPath(path.c_str());
      return {};
    default:
    {
      const OptionStep outcome = LoadOrSave(plug, command, path);
      // Success or not, the next program or bank dialog opens where this one ended.
      folders.SetProgramFileFolder(answer.mFolder);
      return outcome;
    }
  }
}
