#pragma once
// The X11 window system of the graphics object: the editor window (a top-level window for
// the program, a child of the host's window for the plug-in), its events, and the kit's
// own pop-up menus, text entry focus, message boxes and path-entry dialog, all drawn by
// the kit. File prompts use zenity or kdialog when installed; web pages open with
// xdg-open. Programs are started with an argument vector, never through a shell.
//
// The window runs on the thread that opens it and calls IGraphics::Idle (the program's
// main thread, or in a host the editor's own thread, see IEditorThread), on an X
// connection of its own; it has no thread of its own. The kit's menus and dialogs run
// nested event loops on that thread, and an external file prompt a wait there; both keep
// repainting and ticking the editor, and IGraphicsPlatform::CancelModal ends them from any
// thread.

#include <memory>

class IGraphics;
class IGraphicsPlatform;
struct IDesktop;

// The X11 window system, or null when no display can be opened (then message boxes go to
// standard error and answer Cancel or No, and nothing blocks).
std::unique_ptr<IGraphicsPlatform> MakeX11Platform(IGraphics* graphics);

// The desktop's scale (GDK_SCALE, else Xft.dpi) and work area, read through a connection
// of its own that closes again; an empty record when there is no display. Any thread.
IDesktop ReadX11Desktop();

// Raises the viewable top-level window with that title on the display and asks the window
// manager to activate it; false when there is no display or no such window.
bool RaiseTopLevelWindow(const char* title);

// DisplayAvailable and RaiseProgramWindow, which a program calls before its graphics
// object exists, are declared with the graphics object (IGraphics.h) and made here.
