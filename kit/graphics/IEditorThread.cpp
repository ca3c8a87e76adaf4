#include "IEditorThread.h"

#include <cstdio>

#include "IGraphics.h"
#include "IGraphicsPlatform.h"
#include "kit/plug/IPlugBase.h"

IEditorThread::IEditorThread(IGraphics* graphics) : mGraphics(graphics) {}

IEditorThread::~IEditorThread()
{
  Close();
}

bool IEditorThread::OnEditorThread() const
{
  return mThreadId.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void* IEditorThread::Open(void* parent)
{
  if (!mGraphics || !parent)
    return nullptr;
  if (IsOpen())
  {
    if (parent == mParent)
      return mHandle;
    std::fprintf(stderr, "IEditorThread::Open: the editor is open in another window; close it first\n");
    return nullptr;
  }
  mStop.store(false, std::memory_order_release);
  mHasReported = false;
  mHandle = nullptr;
  mParent = parent;
  mThread = std::thread(&IEditorThread::Run, this, parent);
  void* handle = nullptr;
  {
    std::unique_lock<std::mutex> lock(mMutex);
    mReported.wait(lock, [this] { return mHasReported; });
    handle = mHandle;
  }
  if (!handle)
  {
    mThread.join();
    mParent = nullptr;
  }
  return handle;
}

void IEditorThread::Close()
{
  if (!IsOpen())
    return;
  mStop.store(true, std::memory_order_release);
  // A menu or dialog that is open ends as dismissed; the loop then sees the stop.
  mGraphics->CancelModal();
  mGraphics->WakeUp();
  mThread.join();
  mHandle = nullptr;
  mParent = nullptr;
}

void IEditorThread::Report(void* handle)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mHandle = handle;
  mHasReported = true;
  mReported.notify_one();
}

// The editor's thread: opens, runs the GUI loop until Close, and leaves nothing behind.
void IEditorThread::Run(void* parent)
{
  mThreadId.store(std::this_thread::get_id(), std::memory_order_release);
  IPlugBase* plug = mGraphics->GetPlug();
  void* handle = mGraphics->OpenWindow(parent);
  if (handle)
  {
    if (plug)
      plug->OnGUIOpen();
    // The first complete frame is on the screen before the host hears of the window.
    mGraphics->Tick();
    if (IGraphicsPlatform* platform = mGraphics->GetPlatform())
      platform->Sync();
  }
  Report(handle);
  if (handle)
  {
    mGraphics->RunLoop(&mStop);
    if (plug)
      plug->OnGUIClose();
    mGraphics->CloseWindow();
  }
  mGraphics->ClosePlatform();
  mGraphics->ReleaseGuiThread();
  mThreadId.store(std::thread::id(), std::memory_order_release);
}
