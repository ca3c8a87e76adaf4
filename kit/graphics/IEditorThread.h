#pragma once
// Runs a graphics object's editor window on a thread of its own, for the plug-in inside a
// host. That thread is the graphics object's GUI thread while the editor is open: it opens
// the window (and with it its own connection to the window system), handles the window's
// events, ticks at the frame rate or when woken, and runs pop-up menus, text entry and
// dialogs. The host's thread only asks it to open and close, so a menu left open never
// holds the host's window, and the editor stays responsive whether the host calls its
// idle request often, rarely or never.
//
// Threads: Open, Close and IsOpen on the host's thread (one at a time); OnEditorThread on
// any thread.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class IGraphics;

class IEditorThread
{
public:
  explicit IEditorThread(IGraphics* graphics);
  // Closes the editor when it is open.
  ~IEditorThread();
  IEditorThread(const IEditorThread&) = delete;
  IEditorThread& operator=(const IEditorThread&) = delete;

  // Opens the editor window as a child of parent (a window id of the window system) and
  // returns once its first frame is on the screen: the window's handle, or null when there
  // is no display or no such parent. While it is open, an open with the same parent gives
  // the same window; another parent is refused with null.
  void* Open(void* parent);
  // Ends a menu, dialog or text entry that is open, closes the window and the thread's
  // connection, and returns when the thread has ended.
  void Close();
  bool IsOpen() const { return mThread.joinable(); }
  // True on the editor's thread while it runs.
  bool OnEditorThread() const;

private:
  void Run(void* parent);
  void Report(void* handle);

  IGraphics* mGraphics;
  std::thread mThread;
  std::atomic<std::thread::id> mThreadId{};
  std::atomic<bool> mStop{false};
  void* mParent = nullptr;
  void* mHandle = nullptr;

  // The thread's answer to Open.
  std::mutex mMutex;
  std::condition_variable mReported;
  bool mHasReported = false;
};
