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

namespace {

// Puts the startup bank's path on its own line before the question, so the user sees which file
// the reload or unselect affects; IniFileQuestion does the same with the INI file's path.
std::string StartupBankQuestion(const Gantrix* plug, const char* question)
{
  return std::string("The Startup Bank is:\n") + plug->GetStartupBankPath().Get() + "\n\n" + question;
}

std::string IniFileQuestion(const Gantrix* plug, const char* question)
{
  return std::string("The INI configuration file is:\n") + plug->GetIniPath() + "\n\n" + question;
}

// What a confirmed command does, and what it shows afterwards.
OptionStep CarryOutConfirmed(Gantrix* plug, int command)
{
  // Runs only after a Yes from ContinueOptionCommand; a case returns a message only when its load
  // fails or the INI file is missing, and every other path ends the command with kDone.
  switch (command)
  {
    case kCmdPasteProgram:
      plug->PasteProgram();
      break;
    case kCmdInitProgram:
      plug->InitializeProgram();
      break;
    case kCmdLoadStartupBank:
      // Without a startup bank the path is empty and the load fails: no fall-back here.
      if (!plug->LoadBankFromFXB(plug->GetStartupBankPath()))
        return CommandMessages::LoadError();
      break;
    case kCmdUnselectStartupBank:
      plug->UnselectStartupBank();
      break;
    case kCmdReloadConfiguration:
      // Only kIniFileMissing is reported; any other result of ReadIniFile ends the command with
      // nothing shown.
      if (plug->ReadIniFile() == kIniFileMissing)
        return OptionStep::Message("The INI file does not exist.", "Problem with INI File");
      break;
    case kCmdSaveConfiguration:
      plug->WriteIniFile(kWriteAllSettings);
      break;
    default:
      break;
  }
  return {};
}

} // namespace

// Copy and the two MIDI switches act at once and return kDone; the rest return the step to show
// first, and a question carries its command number so the answer can find its way back.
OptionStep StartOptionCommand(Gantrix* plug, int command)
{
  if (!plug)
    return {};
  // Runs for every command, even one that needs no folder; only the first call in the process sets
  // the folders, so later calls leave folders chosen since then as they are.
  ProcessRememberedFolders().InitOnce(plug->GetProgramFilesPath().Get(), plug->GetDocumentsPath().Get());

  switch (command)
  {
    case kCmdCopyProgram:
      plug->CopyProgram();
      return {};
    case kCmdPasteProgram:
      return OptionStep::Question(command, "Do you really want to overwrite the current program?", "Paste Program");
    case kCmdInitProgram:
      return OptionStep::Question(command, "Do you really want to initialize the current program?",
                                  "Initialize Program");
    case kCmdLoadProgram:
    case kCmdSaveProgram:
    case kCmdLoadBank:
    case kCmdSaveBank:
    case kCmdSelectStartupBank:
    case kCmdProgramFilesFolder:
      // The user's answer, a chosen path or a cancel, comes back through the kPathPrompt branch of
      // ContinueOptionCommand.
      return FilePromptFor(plug, command);
    case kCmdLoadStartupBank:
      return OptionStep::Question(command, StartupBankQuestion(plug, "Do you really want to reload all programs?"),
                                  "Load Startup Bank");
    case kCmdUnselectStartupBank:
      return OptionStep::Question(command, StartupBankQuestion(plug, "Do you really want to unselect it?"),
                                  "Unselect Startup Bank");
    case kCmdReloadConfiguration:
      return OptionStep::Question(command, IniFileQuestion(plug, "Do you really want to reload it?"),
                                  "Reload Configuration");
    case kCmdSaveConfiguration:
      return OptionStep::Question(command, IniFileQuestion(plug, "Do you really want to overwrite it?"),
                                  "Save Configuration");
    case kCmdMidiThru:
      plug->SetMidiThru(!plug->GetMidiThru());
      return {};
    case kCmdIgnoreProgramChange:
      plug->SetIgnoreProgramChange(!plug->GetIgnoreProgramChange());
      return {};
    case kCmdCheckForUpdate:
      // Nothing is fetched here: the step tells the editor to start the check, and the new-version
      // question it may later show comes back with kCmdCheckForUpdate as its command.
      return OptionStep::OfKind(OptionStep::kCheckForUpdate);
    default:
      // Separators, submenu entries, the home page (the menu opens it) and unknown numbers.
      return {};
  }
}

OptionStep ContinueOptionCommand(Gantrix* plug, const OptionStep& shown, const OptionAnswer& answer)
{
  if (!plug)
    return {};
  if (shown.mKind == OptionStep::kPathPrompt)
    return CarryOutFileCommand(plug, shown.mCommand, answer);
  if (shown.mKind != OptionStep::kQuestion)
    return {};
  // Tested before the generic Yes path, since CarryOutConfirmed has no case for this command; the
  // question's mUrl decides what opens.
  if (shown.mCommand == kCmdCheckForUpdate)
    return AnswerNewVersionQuestion(shown, answer);
  // Only Yes carries a confirmed command out.
  return answer.mYes ? CarryOutConfirmed(plug, shown.mCommand) : OptionStep();
}
