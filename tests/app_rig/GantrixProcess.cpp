/*
 * Runs the program under test with a private HOME, settings folder, runtime folder and display,
 * and finds its main window through Xlib. A window counts as the program's only when its class is
 * "Gantrix" and its _NET_WM_PID equals the child's pid. The window helpers act on the display
 * connection opened in the constructor. They call XSync, so the X server has handled each request
 * before the test looks again. JackStartGuard serialises JACK start-up across test processes with
 * an flock.
 */
#include "GantrixProcess.h"
#include "PassingWindows.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// XGetClassHint allocates both strings, so each one that came back is freed before returning.
bool HasClass(Display* display, Window window, const char* className)
{
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint))
    return false;
  const bool match = hint.res_class && std::strcmp(hint.res_class, className) == 0;
  if (hint.res_name)
    XFree(hint.res_name);
  if (hint.res_class)
    XFree(hint.res_class);
  return match;
}

// Returns 0 when the window has no _NET_WM_PID or it is not one 32-bit value; Xlib hands format-32
// data back as an array of long.
long WindowPid(Display* display, Window window)
{
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success && data)
  {
    if (format == 32 && count == 1)
      pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

} // namespace

GantrixProcess::GantrixProcess(const std::string& folder, const std::string& display) : mFolder(folder)
{
  std::filesystem::create_directories(folder + "/home");
  std::filesystem::create_directories(folder + "/config");
  std::filesystem::create_directories(folder + "/runtime");
  // The XDG base directory spec requires the runtime folder to be private to its owner, so it gets
  // mode 0700.
  chmod((folder + "/runtime").c_str(), 0700);
  // JACK_NO_START_SERVER stops the JACK library from launching a server on its own. The default
  // JACK server and the PulseAudio address name nothing the user runs until the test sets them.
  mEnvironment = {{"HOME", folder + "/home"},
                  {"XDG_CONFIG_HOME", folder + "/config"},
                  {"XDG_RUNTIME_DIR", folder + "/runtime"},
                  {"DISPLAY", display},
                  {"JACK_NO_START_SERVER", "1"},
                  {"JACK_DEFAULT_SERVER", "gx-none"},
                  {"PULSE_SERVER", "unix:" + folder + "/no-pulse-server"}};
  TolerateWindowsThatVanish();
  // May be null when the display cannot be opened; FindWindow then returns 0.
  mDisplay = XOpenDisplay(display.c_str());
}

GantrixProcess::~GantrixProcess()
{
  // The child is stopped before the display connection closes.
  mProcess.Stop();
  if (mDisplay)
    XCloseDisplay(mDisplay);
}

std::string GantrixProcess::IniPath() const
{
  return mFolder + "/config/MoorvaleZozev/gantrix.ini";
}

void GantrixProcess::WriteIni(const std::string& text) const
{
  std::filesystem::create_directories(std::filesystem::path(IniPath()).parent_path());
  std::ofstream(IniPath()) << text;
}

std::string GantrixProcess::ReadIni() const
{
  std::ifstream file(IniPath());
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool GantrixProcess::Start(const std::string& logName)
{
  // In a sanitizer build, leaks inside the audio libraries are theirs, not the program's.
  const char* lsan = std::getenv("LSAN_OPTIONS");
  std::map<std::string, std::string> environment = mEnvironment;
  // An inherited "a=1" becomes "a=1:suppressions=…/lsan-suppressions.txt"; GX_SOURCE_DIR is a
  // string literal joined at compile time.
  environment["LSAN_OPTIONS"] =
    std::string(lsan && *lsan ? std::string(lsan) + ":" : "") + "suppressions=" GX_SOURCE_DIR "/tests/app_rig/lsan-suppressions.txt";
  return mProcess.Start({GX_GANTRIX_PATH}, environment, mFolder + "/" + logName);
}

GantrixProcess::Window GantrixProcess::FindWindow(bool mappedOnly)
{
  if (!mDisplay)
    return 0;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  // Only direct children of the root are searched, which is where top-level windows sit when no
  // window manager reparents them.
  if (!XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &root, &parent, &children, &count))
    return 0;
  // The pid check skips windows of other instances on the same display; the first match ends the
  // loop.
  for (unsigned i = 0; i < count && !found; ++i)
    if (HasClass(mDisplay, children[i], "Gantrix") && WindowPid(mDisplay, children[i]) == mProcess.Pid() &&
        (!mappedOnly || IsMapped(children[i])))
      found = children[i];
  if (children)
    XFree(children);
  return found;
}

GantrixProcess::Window GantrixProcess::WaitForWindow(std::chrono::milliseconds limit)
{
  const auto end = std::chrono::steady_clock::now() + limit;
  // Stops early once the child has exited, so a crash at start-up does not wait out the whole
  // limit.
  while (std::chrono::steady_clock::now() < end && mProcess.Running())
  {
    if (const Window window = FindWindow())
      return window;
    std::this_thread::sleep_for(5ms);
  }
  return 0;
}

bool GantrixProcess::IsMapped(Window window)
{
  XWindowAttributes attributes{};
  // IsViewable also requires every ancestor to be mapped; it fails as well when the window no
  // longer exists.
  return XGetWindowAttributes(mDisplay, window, &attributes) && attributes.map_state == IsViewable;
}

void GantrixProcess::Unmap(Window window)
{
  XUnmapWindow(mDisplay, window);
  XSync(mDisplay, False);
}

void GantrixProcess::SendDeleteWindow(Window window)
{
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  // This is the WM_PROTOCOLS ClientMessage with WM_DELETE_WINDOW in the first data item. With an
  // empty event mask it goes to the client that created the window.
  event.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(mDisplay, window, False, NoEventMask, &event);
  XSync(mDisplay, False);
}

void GantrixProcess::DestroyWindow(Window window)
{
  XDestroyWindow(mDisplay, window);
  XSync(mDisplay, False);
}

int GantrixProcess::CloseAndWait(std::chrono::milliseconds limit)
{
  // Unmapped windows count too, so a hidden window still receives the close request.
  if (const Window window = FindWindow(false))
    SendDeleteWindow(window);
  const std::optional<int> code = mProcess.WaitExit(limit);
  // -2 stands apart from the -1 that ChildProcess reports for a death by signal.
  return code ? *code : -2;
}

JackStartGuard::JackStartGuard()
{
  // Beside the clients' sockets in /dev/shm, so test runs in a chroot sharing it take turns too.
  const std::string name = "gantrix-tests-jack-" + std::to_string(getuid()) + ".lock";
  // O_NOFOLLOW refuses a symlink planted at the lock's path; /tmp serves only when /dev/shm cannot
  // be opened.
  for (const char* folder : {"/dev/shm/", "/tmp/"})
    if ((mFd = open((folder + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) >= 0)
      break;
  // Blocks until no other holder remains. When neither file could be opened, no lock is taken and
  // nothing waits.
  if (mFd >= 0)
    flock(mFd, LOCK_EX);
}

JackStartGuard::~JackStartGuard()
{
  // Closing the last descriptor releases the flock.
  if (mFd >= 0)
    close(mFd);
}
