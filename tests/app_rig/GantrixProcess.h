#pragma once
// The stand-alone program as a user starts it, under the test's private folders, display
// and servers, and its main window as the X server sees it.

#include <chrono>
#include <map>
#include <string>

#include "ChildProcess.h"
#include "support/WaitUntil.h"

struct _XDisplay;

class GantrixProcess
{
public:
  // An X window id (Xlib stays out of this header: its macros clash with the kit's names).
  using Window = unsigned long;

  // folder: HOME, settings (XDG_CONFIG_HOME) and runtime folder (XDG_RUNTIME_DIR) live in it.
  // Audio servers are named none unless given: the program never reaches the user's own.
  GantrixProcess(const std::string& folder, const std::string& display);
  ~GantrixProcess();

  void SetJackServer(const std::string& name) { mEnvironment["JACK_DEFAULT_SERVER"] = name; }
  void SetPulseServer(const std::string& address) { mEnvironment["PULSE_SERVER"] = address; }
  void SetEnvironment(const std::string& name, const std::string& value) { mEnvironment[name] = value; }
  // The settings file the program reads ("" when it should find none).
  std::string IniPath() const;
  void WriteIni(const std::string& text) const;
  std::string ReadIni() const;

  // Starts the program; logName names its log file in the folder.
  bool Start(const std::string& logName = "gantrix.log");
  ChildProcess& Process() { return mProcess; }
  // The main window: class "Gantrix" and the program's process id; 0 until it is mapped.
  Window FindWindow(bool mappedOnly = true);
  // Waits until the main window is mapped; 0 when it did not appear in time.
  Window WaitForWindow(std::chrono::milliseconds limit = kHungTestLimit);
  bool IsMapped(Window window);
  void Unmap(Window window);
  // What a window manager sends when the user closes the window.
  void SendDeleteWindow(Window window);
  // Another client destroys the window.
  void DestroyWindow(Window window);
  // Closes the window and waits for the exit code (-2 when it did not end in time).
  int CloseAndWait(std::chrono::milliseconds limit = kHungTestLimit);

private:
  std::string mFolder;
  std::map<std::string, std::string> mEnvironment;
  ChildProcess mProcess;
  _XDisplay* mDisplay = nullptr;
};

// Holds a lock shared by all test programs of this user on this machine while a program
// connects its JACK clients: RtAudio's and RtMidi's fixed client names must not meet on two
// servers at once.
class JackStartGuard
{
public:
  JackStartGuard();
  ~JackStartGuard();
  JackStartGuard(const JackStartGuard&) = delete;
  JackStartGuard& operator=(const JackStartGuard&) = delete;

private:
  int mFd = -1;
};
