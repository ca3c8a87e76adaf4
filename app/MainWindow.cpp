/*
 * OpenMainWindow fills the kit's window options and opens the editor's window; RunMainWindow then
 * drives its loop. Open has to succeed first, because Run returns at once without a GUI. Run tells
 * the plug-in the GUI is closing before the window itself is closed.
 */
#include "MainWindow.h"

#include <cstdio>

#include "ProgramIcon.h"
#include "kit/graphics/IGraphics.h"
#include "kit/plug/IPlugBase.h"

bool OpenMainWindow(IPlugBase& plug, std::function<void(int command)> onCommand)
{
  IGraphics* graphics = plug.GetGUI();
  if (graphics)
  {
    IMainWindowOptions options;
    options.mTitle = kMainWindowTitle;
    options.mClassInstance = kMainWindowInstance;
    options.mClassName = kMainWindowClass;
    options.mMenuBar.push_back({IDM_AUDIO_MIDI_SETUP, "Audio/MIDI Setup..."});
    options.mIcons = LoadProgramIcons();
    options.mOnMenuCommand = std::move(onCommand);
    if (graphics->OpenMainWindow(options))
    {
      // The plug-in hears of the GUI only after the window really opened; both failure paths print
      // the same line.
      plug.OnGUIOpen();
      return true;
    }
  }
  std::printf("couldn't attach gui\n");
  std::fflush(stdout);
  return false;
}

void RunMainWindow(IPlugBase& plug, const std::atomic<bool>& stop, const std::function<void()>& onIdle)
{
  IGraphics* graphics = plug.GetGUI();
  if (!graphics)
    return;
  graphics->RunLoop(&stop, onIdle);
  plug.OnGUIClose();
  // When the loop ends because stop was raised, the window is still open and is closed here.
  if (graphics->WindowIsOpen())
    graphics->CloseWindow();
}
