#pragma once

// The rig walks the private X server's windows while the program opens and closes menus and
// dialogs, so a window can vanish between listing it and reading its name or properties. Xlib's
// default handler ends the whole test process on that BadWindow; this one lets the query fail
// instead (it returns 0 and the walk moves on). Installed once per process, by every rig
// object that opens a display.
void TolerateWindowsThatVanish();
