#pragma once
// The option-menu commands that ask for a file or a folder: load and save a program or a
// bank, select the startup bank, choose the default folder for program files.

class Gantrix;
class IGraphics;

// Runs one of kCmdLoadProgram, kCmdSaveProgram, kCmdLoadBank, kCmdSaveBank,
// kCmdSelectStartupBank and kCmdProgramFilesFolder (GUI thread). A cancelled dialog
// does nothing.
void RunFileCommand(Gantrix* plug, IGraphics* graphics, int command);
