/*
 * Hosts the plug-in's editor in a plain X11 window and lets a controlling process drive it line by
 * line over standard input. RunEditorMode sizes the window from the editor's rectangle, opens the
 * editor in it and starts an AudioPlayer that processes blocks at real-time pace. It then loops:
 * it sends the editor-idle request on schedule, drains X events and waits in poll for input or X
 * traffic. Each complete line goes to RunCommand, which answers on standard output; "quit" or the
 * end of input closes the editor and then the window.
 */
#include "EditorMode.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

// The audio thread: blocks at the pace of real time.
class AudioPlayer
{
public:
  // The thread starts in the member initializer, so mStop, declared before mThread, already exists
  // when the thread first reads it.
  AudioPlayer(VstHostEffect& effect, const EditorModeOptions& options)
    : mThread([this, &effect, options] {
        // With 512 frames at 44100 Hz a block lasts about 11.6 ms.
        const auto blockTime = std::chrono::duration<double>(options.mBlockSize / options.mSampleRate);
        auto next = Clock::now();
        while (!mStop.load())
        {
          effect.ProcessBlock(options.mBlockSize);
          // The deadline grows from the start time, not from each wake-up, so the time
          // ProcessBlock takes does not add up; after a late block the next ones run without
          // sleeping until the pace is caught up.
          next += std::chrono::duration_cast<Clock::duration>(blockTime);
          std::this_thread::sleep_until(next);
        }
      })
  {
  }
  ~AudioPlayer()
  {
    // The loop checks the flag only between blocks, so destruction waits for the current block.
    mStop.store(true);
    mThread.join();
  }

private:
  std::atomic<bool> mStop{false};
  std::thread mThread;
};

// The plug-in's window inside the host's.
Window EditorWindow(Display* display, Window host)
{
  Window root = 0, parent = 0, found = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // The first child of the host window is taken as the editor; without children the result is 0.
  if (XQueryTree(display, host, &root, &parent, &children, &count) && count > 0)
    found = children[0];
  if (children)
    XFree(children);
  return found;
}

// A click of the left button at window coordinates, sent to the editor's window.
bool Click(Display* display, Window host, int x, int y)
{
  const Window editor = EditorWindow(display, host);
  if (!editor)
    return false;
  XEvent event{};
  XButtonEvent& button = event.xbutton;
  button.display = display;
  button.window = editor;
  button.root = DefaultRootWindow(display);
  button.x = x;
  button.y = y;
  Window child = 0;
  XTranslateCoordinates(display, editor, button.root, x, y, &button.x_root, &button.y_root, &child);
  button.same_screen = True;
  button.button = Button1;
  // Times in milliseconds that move on as the host's clock does, so that two clicks are a
  // double-click only when they come close together.
  button.time = static_cast<Time>(
    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
  button.type = ButtonPress;
  XSendEvent(display, editor, True, ButtonPressMask, &event);
  button.type = ButtonRelease;
  // The release carries Button1Mask because the button is down at the moment it is released.
  button.state = Button1Mask;
  XSendEvent(display, editor, True, ButtonReleaseMask, &event);
  // The server has the click before the command is answered: a close that follows the
  // answer cannot overtake it (the window would be gone, and the click an error).
  XSync(display, False);
  return true;
}

// One command line; false ends the run.
bool RunCommand(const std::string& line, VstHostEffect& effect, Display* display, Window host)
{
  std::istringstream in(line);
  std::string command;
  in >> command;
  if (command.empty())
    return true;
  if (command == "quit")
    return false;
  if (command == "param")
  {
    // A missing or unreadable number leaves its variable at 0.
    int index = 0;
    in >> index;
    std::printf("param %d %.6f %s\n", index, effect.GetParameter(index), effect.ParameterDisplay(index).c_str());
  }
  else if (command == "set")
  {
    int index = 0;
    float value = 0.0f;
    in >> index >> value;
    effect.SetParameter(index, value);
    std::printf("ok\n");
  }
  else if (command == "program")
  {
    int program = 0;
    in >> program;
    effect.Dispatch(kEffSetProgram, 0, program);
    std::printf("ok\n");
  }
  else if (command == "chunk")
  {
    std::string path;
    in >> path;
    const std::vector<uint8_t> bytes = effect.GetChunk(false);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The reply says failed when the file could not be opened or written, with the byte count
    // either way.
    std::printf(out ? "chunk %zu\n" : "chunk failed %zu\n", bytes.size());
  }
  else if (command == "click")
  {
    int x = 0, y = 0;
    in >> x >> y;
    std::printf(Click(display, host, x, y) ? "ok\n" : "no editor\n");
  }
  else if (command == "edits")
  {
    std::printf("edits");
    for (const VstHostEffect::Edit& edit : effect.Edits())
    {
      if (edit.mKind == 'a')
        std::printf(" a:%d=%.6f", edit.mIndex, edit.mValue);
      else
        std::printf(" %c:%d", edit.mKind, edit.mIndex);
    }
    std::printf("\n");
  }
  else
  {
    std::printf("unknown command %s\n", command.c_str());
  }
  // Each reply is flushed at once, since the controlling process waits for it through a pipe.
  std::fflush(stdout);
  return true;
}

} // namespace

int RunEditorMode(VstHostEffect& effect, const EditorModeOptions& options)
{
  Display* display = XOpenDisplay(nullptr);
  if (!display)
  {
    std::fprintf(stderr, "gx-vsthost: no X display for the editor\n");
    return 1;
  }
  ERect* rect = nullptr;
  int width = 884, height = 670;
  if (effect.Dispatch(kEffEditGetRect, 0, 0, &rect) && rect)
  {
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
  }
  const Window host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                          static_cast<unsigned>(height), 0, 0, 0);
  XStoreName(display, host, "gx-vsthost");
  XMapWindow(display, host);
  XSync(display, False);
  // The editor asks for another size when its scale changes: the window follows.
  effect.SetSizeWindowHandler([&](int w, int h) {
    XResizeWindow(display, host, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XFlush(display);
    std::printf("size window %d x %d\n", w, h);
    std::fflush(stdout);
  });

  int exitCode = 0;
  if (effect.Dispatch(kEffEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(host))) != 1)
  {
    std::fprintf(stderr, "gx-vsthost: the plug-in did not open its editor\n");
    exitCode = 1;
  }
  else
  {
    // The transport plays before the audio thread starts, so the first block already runs with it.
    effect.Transport().mPlaying = true;
    AudioPlayer audio(effect, options);
    std::printf("editor open 0x%lx\n", static_cast<unsigned long>(host));
    std::fflush(stdout);

    // At 30 Hz the idle request comes every 33 ms; mIdleHz 0 gives -1, so poll waits with no
    // timeout.
    const int idleMs = options.mIdleHz > 0 ? 1000 / options.mIdleHz : -1;
    auto nextIdle = Clock::now();
    std::string pending;
    bool running = true;
    while (running)
    {
      int timeout = -1;
      if (idleMs > 0)
      {
        const auto now = Clock::now();
        if (now >= nextIdle)
        {
          effect.Dispatch(kEffEditIdle);
          nextIdle = now + std::chrono::milliseconds(idleMs);
        }
        timeout = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(nextIdle - now).count());
        timeout = timeout < 0 ? 0 : timeout;
      }
      while (XPending(display) > 0)
      {
        XEvent event;
        XNextEvent(display, &event);
      }
      // Polling the X connection too wakes the loop when events arrive, so they are drained on the
      // next pass instead of waiting for input.
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}};
      // A wake-up from X only, a timeout or a poll error goes back to the top without reading.
      if (poll(fds, 2, timeout) <= 0 || !(fds[0].revents & (POLLIN | POLLHUP)))
        continue;
      char buffer[4096];
      const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
      if (got <= 0)
        break; // the end of the input
      pending.append(buffer, static_cast<size_t>(got));
      // A read may hold several lines or part of one: each complete line runs and is erased, an
      // unfinished tail waits in pending, and lines after quit are not run.
      for (size_t end = pending.find('\n'); running && end != std::string::npos; end = pending.find('\n'))
      {
        running = RunCommand(pending.substr(0, end), effect, display, host);
        pending.erase(0, end + 1);
      }
    }
    // The audio thread still runs here; it stops when audio leaves scope at the end of this block.
    effect.Dispatch(kEffEditClose);
  }
  XDestroyWindow(display, host);
  XCloseDisplay(display);
  return exitCode;
}
