#pragma once
// The commands of the editor's main option menu: program copy, paste and initialise,
// program and bank files, the startup bank, the program-files folder, the settings file,
// the two global MIDI switches and the update check.

class Gantrix;
class IControl;
class IGraphics;

// Command numbers: the item's position in the main menu; items of the "Global MIDI
// Settings..." submenu give 19 + their index, those of "Go Online..." 21 + their index.
enum EOptionMenuCommand
{
  kCmdCopyProgram = 0,
  kCmdPasteProgram = 1,
  kCmdInitProgram = 2,
  kCmdLoadProgram = 4,
  kCmdSaveProgram = 5,
  kCmdLoadBank = 6,
  kCmdSaveBank = 7,
  kCmdSelectStartupBank = 9,
  kCmdLoadStartupBank = 10,
  kCmdUnselectStartupBank = 11,
  kCmdProgramFilesFolder = 13,
  kCmdGlobalMidiSubmenu = 14,
  kCmdReloadConfiguration = 15,
  kCmdSaveConfiguration = 16,
  kCmdGoOnlineSubmenu = 18,
  kCmdMidiThru = 19,
  kCmdIgnoreProgramChange = 20,
  kCmdCheckForUpdate = 21,
  kCmdVisitHomePage = 22,
};

// Carries out one command (GUI thread). Message boxes and file prompts go through graphics;
// menu is the control that showed the menu. Any other number does nothing.
void OnOptionMenuCommand(Gantrix* plug, IGraphics* graphics, IControl* menu, int command);
