// The option menu's commands: the dispatch, the confirmations and the settings commands.
// The file dialogs live in FileCommands, the update check in UpdateCheck.

#include "engine/options/OptionMenuCommands.h"

#include <string>

#include "engine/Gantrix.h"
#include "engine/options/CommandMessages.h"
#include "engine/options/FileCommands.h"
#include "engine/options/RememberedFolders.h"
#include "engine/options/UpdateCheck.h"
#include "engine/settings/IniKeys.h"
#include "kit/graphics/IGraphics.h"

using CommandMessages::Confirm;

namespace {

std::string StartupBankQuestion(const Gantrix* plug, const char* question)
{
  return std::string("The Startup Bank is:\n") + plug->GetStartupBankPath().Get() + "\n\n" + question;
}

std::string IniFileQuestion(const Gantrix* plug, const char* question)
{
  return std::string("The INI configuration file is:\n") + plug->GetIniPath() + "\n\n" + question;
}

} // namespace

void OnOptionMenuCommand(Gantrix* plug, IGraphics* graphics, IControl* /*menu*/, int command)
{
  if (!plug || !graphics)
    return;
  ProcessRememberedFolders().InitOnce(plug->GetProgramFilesPath().Get(), plug->GetDocumentsPath().Get());

  switch (command)
  {
    case kCmdCopyProgram:
      plug->CopyProgram();
      break;
    case kCmdPasteProgram:
      if (Confirm(graphics, "Do you really want to overwrite the current program?", "Paste Program"))
        plug->PasteProgram();
      break;
    case kCmdInitProgram:
      if (Confirm(graphics, "Do you really want to initialize the current program?", "Initialize Program"))
        plug->InitializeProgram();
      break;
    case kCmdLoadProgram:
    case kCmdSaveProgram:
    case kCmdLoadBank:
    case kCmdSaveBank:
    case kCmdSelectStartupBank:
    case kCmdProgramFilesFolder:
      RunFileCommand(plug, graphics, command);
      break;
    case kCmdLoadStartupBank:
      // Without a startup bank the path is empty and the load fails: no fall-back here.
      if (Confirm(graphics, StartupBankQuestion(plug, "Do you really want to reload all programs?"),
                  "Load Startup Bank") &&
          !plug->LoadBankFromFXB(plug->GetStartupBankPath()))
        CommandMessages::ShowLoadError(graphics);
      break;
    case kCmdUnselectStartupBank:
      if (Confirm(graphics, StartupBankQuestion(plug, "Do you really want to unselect it?"), "Unselect Startup Bank"))
        plug->UnselectStartupBank();
      break;
    case kCmdReloadConfiguration:
      if (Confirm(graphics, IniFileQuestion(plug, "Do you really want to reload it?"), "Reload Configuration") &&
          plug->ReadIniFile() == kIniFileMissing)
        graphics->ShowMessageBox("The INI file does not exist.", "Problem with INI File", IGraphics::kMB_OK);
      break;
    case kCmdSaveConfiguration:
      if (Confirm(graphics, IniFileQuestion(plug, "Do you really want to overwrite it?"), "Save Configuration"))
        plug->WriteIniFile(kWriteAllSettings);
      break;
    case kCmdMidiThru:
      plug->SetMidiThru(!plug->GetMidiThru());
      break;
    case kCmdIgnoreProgramChange:
      plug->SetIgnoreProgramChange(!plug->GetIgnoreProgramChange());
      break;
    case kCmdCheckForUpdate:
      CheckForUpdate(graphics);
      break;
    default:
      // Separators, submenu entries, the home page (the menu opens it) and unknown numbers.
      break;
  }
}
