#pragma once
// What a user at the test's private X server sees and does: top-level windows found by
// their title, where they are, their class and icon properties, and clicks and keys through
// xdotool (the X server's test extension), which reach the window under the pointer or
// holding the keyboard as real input does.

#include <chrono>
#include <string>
#include <vector>

#include "support/WaitUntil.h"

struct _XDisplay;

class ScreenUser
{
public:
  // An X window id (Xlib stays out of this header: its macros clash with the kit's names).
  using Window = unsigned long;
  struct Point
  {
    int x = 0, y = 0;
  };

  explicit ScreenUser(const std::string& display);
  ~ScreenUser();
  ScreenUser(const ScreenUser&) = delete;
  ScreenUser& operator=(const ScreenUser&) = delete;

  // The viewable top-level window of that title; 0 when there is none (yet).
  Window FindWindow(const std::string& title);
  Window WaitForWindow(const std::string& title, std::chrono::milliseconds limit = kHungTestLimit);
  bool WaitUntilGone(const std::string& title, std::chrono::milliseconds limit = kHungTestLimit);
  // The window's top-left corner on the screen.
  Point Origin(Window window);
  // The viewable override-redirect window on top (the kit's pop-up menu); 0 when none shows.
  Window WaitForMenu(std::chrono::milliseconds limit = kHungTestLimit);
  // Waits until no menu shows: the menu handled the pick and gave back the pointer and the
  // keyboard, so the next click or key reaches the window under it.
  bool WaitUntilNoMenu(std::chrono::milliseconds limit = kHungTestLimit);
  // Waits until the window holds the keyboard: a kit dialog or message box takes it once it
  // shows, a little after it is mapped.
  bool WaitForKeyboard(Window window, std::chrono::milliseconds limit = kHungTestLimit);

  // WM_CLASS as "instance/class".
  std::string WindowClass(Window window);
  long WindowPid(Window window);
  // The sizes (width x height) of the pictures in _NET_WM_ICON, in their order.
  std::vector<std::pair<int, int>> WindowIconSizes(Window window);

  // Moves the pointer there and clicks the left button; true when xdotool did it.
  bool Click(Point at);
  // A key by its X name ("Escape", "Return") to the window holding the keyboard.
  bool Key(const std::string& name);

private:
  bool PointerIsAt(Point at);
  Window TopMenu();

  std::string mDisplayName;
  _XDisplay* mDisplay = nullptr;
};
