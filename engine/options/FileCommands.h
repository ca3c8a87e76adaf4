#pragma once
// The option-menu commands that ask for a file or a folder: load and save a program or a
// bank, select the startup bank, choose the default folder for program files. Each one
// first asks for a path (FilePromptFor), then runs with the user's answer.

#include "engine/options/OptionStep.h"

class Gantrix;

// The prompt that kCmdLoadProgram, kCmdSaveProgram, kCmdLoadBank, kCmdSaveBank,
// kCmdSelectStartupBank or kCmdProgramFilesFolder begins with (GUI thread).
OptionStep FilePromptFor(Gantrix* plug, int command);

// Carries the command out with the chosen path (GUI thread): a cancelled prompt does
// nothing; a load or save that fails gives its error message.
OptionStep CarryOutFileCommand(Gantrix* plug, int command, const OptionAnswer& answer);
