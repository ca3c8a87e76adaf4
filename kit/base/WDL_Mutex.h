#pragma once
// The plug-in lock: a re-entrant mutex (locked operations call other locked operations on
// the same thread), and the guard that holds it for a scope. It knows whether the calling
// thread holds it, so that the kit can keep calls into the host until the lock is left.
// An observer may watch the outermost entries and exits (tests and diagnostics measure who
// waited for the lock and how long others held it).
//
// The audio thread enters with EnterAhead: it goes before every other thread that comes
// for the lock meanwhile, and spins instead of sleeping while the holder finishes. Other
// threads hold the lock for microseconds, while waking a sleeping thread on a busy machine
// can take milliseconds, and a plain mutex lets a host thread that loops over calls take the
// lock again before the woken audio thread runs.
//
// Threads: any. The owner's id is an atomic: a thread finds its own id there only while it
// holds the lock, and the depth is touched only by the owner.

#include <atomic>
#include <chrono>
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
    bool waited = false;
    for (;;)
    {
      if (!mMutex.try_lock())
      {
        if (observer && !waited)
          observer->OnWaitBegin();
        waited = true;
        mMutex.lock();
      }
      // Checked after taking the lock, so that no entry slips in between the audio thread's
      // announcement and its own try: the lock goes to it.
      if (mAheadWaiting.load(std::memory_order_seq_cst) == 0)
        break;
      mMutex.unlock();
      if (observer && !waited)
        observer->OnWaitBegin();
      waited = true;
      while (mAheadWaiting.load(std::memory_order_seq_cst) > 0)
        std::this_thread::yield();
    }
    TakeOwnership(observer);
  }

  // The audio thread's entry: ahead of every other waiting thread, spinning for a while
  // before it sleeps (a holder preempted for long is then waited for without burning a core).
  void EnterAhead()
  {
    if (IsHeldByThisThread())
    {
      ++mDepth;
      return;
    }
    IMutexObserver* observer = mObserver.load(std::memory_order_acquire);
    // Announced before the first try: a thread that takes the lock after this gives it up.
    mAheadWaiting.fetch_add(1, std::memory_order_seq_cst);
    if (!mMutex.try_lock())
    {
      if (observer)
        observer->OnWaitBegin();
      const auto spinUntil = std::chrono::steady_clock::now() + kSpinTime;
      while (!mMutex.try_lock())
      {
        if (std::chrono::steady_clock::now() > spinUntil)
        {
          mMutex.lock();
          break;
        }
        Relax();
      }
    }
    mAheadWaiting.fetch_sub(1, std::memory_order_seq_cst);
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
  static constexpr std::chrono::microseconds kSpinTime{500};

  static void Relax()
  {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
  }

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
  std::atomic<int> mAheadWaiting{0}; // audio threads waiting in EnterAhead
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

// The audio thread's guard: holds the lock for a scope, entered ahead of other threads.
class WDL_AudioMutexLock
{
public:
  explicit WDL_AudioMutexLock(WDL_Mutex* mutex) : mMutex(mutex) { if (mMutex) mMutex->EnterAhead(); }
  ~WDL_AudioMutexLock() { if (mMutex) mMutex->Leave(); }
  WDL_AudioMutexLock(const WDL_AudioMutexLock&) = delete;
  WDL_AudioMutexLock& operator=(const WDL_AudioMutexLock&) = delete;

private:
  WDL_Mutex* mMutex;
};
