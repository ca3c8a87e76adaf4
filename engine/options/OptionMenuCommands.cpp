// The option menu's commands.

#include "engine/options/OptionMenuCommands.h"

void OnOptionMenuCommand(Gantrix* /*plug*/, IGraphics* /*graphics*/, IControl* /*menu*/, int /*command*/) {}
