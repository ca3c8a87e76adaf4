#pragma once
// The commands of the editor's main option menu: program copy, paste and initialise,
// program and bank files, the startup bank, the program-files folder, the settings file,
// the two global MIDI switches and the update check.
//
// A command runs in steps: StartOptionCommand does what needs no answer and returns what
// to ask first (a confirmation, a path) or to show; ContinueOptionCommand takes the user's
// answer, carries the command out and returns what to show next. The editor shows each
// step (editor/OptionDialogs) until one is kDone.

#include "engine/options/OptionStep.h"

class Gantrix;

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

// The first step of a command (GUI thread). Any other number does nothing (kDone).
OptionStep StartOptionCommand(Gantrix* plug, int command);
// The step after the user answered the question or prompt `shown` (GUI thread).
OptionStep ContinueOptionCommand(Gantrix* plug, const OptionStep& shown, const OptionAnswer& answer);
