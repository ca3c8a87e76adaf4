#pragma once
// The plug-in's notifications for its host (a gesture's begin and end, a parameter's new
// value, a program change, a state change), waiting in order for the moment the form may
// hand them over: a host that takes direct calls hears them on its own threads and never
// while the plug-in lock is held (HostNotifier); a host that takes events in its process
// call gets them there.
//
// Threads: Push by one producer at a time (the editor thread; or threads that hold the
// plug-in lock, which orders them); Drain and TryDrain on any thread, serialised among
// themselves by the queue. Fixed storage: when full, a notification is dropped and Push
// says so (the form tells on standard error).

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

class HostNotificationQueue
{
public:
  enum EKind : uint8_t { kBeginEdit, kParamChange, kEndEdit, kProgramChange, kStateChange };
  struct Notification
  {
    EKind mKind = kParamChange;
    int mParamIdx = 0;
    float mValue = 0.0f; // kParamChange: the normalised value
  };
  static constexpr uint32_t kCapacity = 1024; // a power of two

  bool Push(const Notification& notification)
  {
    const uint32_t write = mWrite.load(std::memory_order_relaxed);
    if (write - mRead.load(std::memory_order_acquire) >= kCapacity)
      return false;
    mItems[write & (kCapacity - 1)] = notification;
    mWrite.store(write + 1, std::memory_order_release);
    return true;
  }

  // Calls deliver(notification) for each waiting notification, oldest first.
  template <typename Deliver>
  void Drain(Deliver&& deliver)
  {
    std::unique_lock<std::mutex> lock(mConsumers);
    DeliverAll(deliver);
  }

  // The same, unless another thread is draining: never waits. What that thread does not
  // take along waits for the next drain.
  template <typename Deliver>
  void TryDrain(Deliver&& deliver)
  {
    std::unique_lock<std::mutex> lock(mConsumers, std::try_to_lock);
    if (lock.owns_lock())
      DeliverAll(deliver);
  }

  bool Empty() const { return mRead.load(std::memory_order_acquire) == mWrite.load(std::memory_order_acquire); }

private:
  template <typename Deliver>
  void DeliverAll(Deliver& deliver)
  {
    uint32_t read = mRead.load(std::memory_order_relaxed);
    const uint32_t write = mWrite.load(std::memory_order_acquire);
    while (read != write)
    {
      const Notification notification = mItems[read & (kCapacity - 1)];
      mRead.store(++read, std::memory_order_release);
      deliver(notification);
    }
  }

  std::array<Notification, kCapacity> mItems{};
  std::atomic<uint32_t> mWrite{0};
  std::atomic<uint32_t> mRead{0};
  std::mutex mConsumers;
};
