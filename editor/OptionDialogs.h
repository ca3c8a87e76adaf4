#pragma once
// Shows what the option commands, the update check and the settings file have to tell or
// ask (engine/options/OptionStep) through the editor's graphics object, and hands every
// answer back to the command until nothing more is to be shown. GUI thread; the boxes and
// prompts are modal there, and the editor keeps refreshing while they are open.

#include "engine/options/OptionStep.h"

class Gantrix;
class IControl;
class IGraphics;

// Runs one command of the main option menu from its first step to its last: the menu's
// handler. menu is the control that showed the menu.
void RunOptionCommand(Gantrix* plug, IGraphics* graphics, IControl* menu, int command);

// Shows the step and every step that follows from its answers.
void ShowOptionSteps(Gantrix* plug, IGraphics* graphics, OptionStep step);

// What arrived from elsewhere and waits for the user: the settings file's problems and the
// update check's answer. Shown only while the editor is open and no menu, box or dialog is
// (the GUI loop's turn, IPlugBase::OnGUIIdle, calls it); it waits otherwise.
void ShowArrivedMessages(Gantrix* plug, IGraphics* graphics);
