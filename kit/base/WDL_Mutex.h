#pragma once
// The plug-in lock: a re-entrant mutex (locked operations call other locked operations on
// the same thread), and the guard that holds it for a scope. It knows whether the calling
// thread holds it, so that the kit can keep calls into the host until the lock is left.
// An observer may watch the outermost entries and exits (tests and diagnostics measure who
// waited for the lock and how long others held it).
//
// Threads: any. The owner's id is an atomic: a thread finds its own id there only while it
// holds the lock, and the depth is touched only by the owner.

#include <atomic>
#include <mutex>
#include <thread>

class IMutexObserver
{
public:
  // Each runs on the thread concerned, for the outermost entry and exit only, and must
  // neither wait nor take the lock it watches.
  virtual void OnWaitBegin() = 0; // another thread holds the lock: this one waits for it
  virtual void OnEntered() = 0;   // this thread holds the lock now
  virtual void OnLeaving() = 0;   // this thread is about to release it
  virtual ~IMutexObserver() = default;
};

class WDL_Mutex
{
public:
  void Enter()
  {
    if (IsHeldByThisThread())
    {
      ++mDepth;
      return;
    }
    IMutexObserver* observer = mObserver.load(std::memory_order_acquire);
    if (!mMutex.try_lock())
    {
      if (observer)
        observer->OnWaitBegin();
      mMutex.lock();
    }
    TakeOwnership(observer);
  }

  bool TryEnter()
  {
    if (IsHeldByThisThread())
    {
      ++mDepth;
      return true;
    }
    IMutexObserver* observer = mObserver.load(std::memory_order_acquire);
    if (!mMutex.try_lock())
      return false;
    TakeOwnership(observer);
    return true;
  }

  void Leave()
  {
    if (--mDepth > 0)
      return;
    if (mOwnerObserver)
      mOwnerObserver->OnLeaving();
    mOwnerObserver = nullptr;
    mOwner.store(std::thread::id(), std::memory_order_relaxed);
    mMutex.unlock();
  }

  // True on the thread that holds the lock (at any depth).
  bool IsHeldByThisThread() const { return mOwner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

  // Null: nobody watches. Any thread; an entry already made reports its exit to the
  // observer it began with.
  void SetObserver(IMutexObserver* observer) { mObserver.store(observer, std::memory_order_release); }

private:
  void TakeOwnership(IMutexObserver* observer)
  {
    mOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    mDepth = 1;
    mOwnerObserver = observer;
    if (observer)
      observer->OnEntered();
  }

  std::mutex mMutex;
  std::atomic<std::thread::id> mOwner{};
  int mDepth = 0;                           // the owner's
  IMutexObserver* mOwnerObserver = nullptr; // the owner's: the observer of its entry
  std::atomic<IMutexObserver*> mObserver{nullptr};
};

class WDL_MutexLock
{
public:
  explicit WDL_MutexLock(WDL_Mutex* mutex) : mMutex(mutex) { if (mMutex) mMutex->Enter(); }
  ~WDL_MutexLock() { if (mMutex) mMutex->Leave(); }
  WDL_MutexLock(const WDL_MutexLock&) = delete;
  WDL_MutexLock& operator=(const WDL_MutexLock&) = delete;

private:
  WDL_Mutex* mMutex;
};
