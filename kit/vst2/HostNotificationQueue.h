#pragma once
// What the editor's own thread tells the host (begin edit, automate, end edit, update
// display) waits here for the host's next idle call and reaches the host on the host's
// thread, in order, without the plug-in lock held: hosts expect these calls on their own
// threads, and a host callback made under the plug-in lock could deadlock with a host that
// holds its own lock while it calls the plug-in.
//
// Threads: Push on the editor thread only (one producer); Drain on host threads, which
// the queue serialises among themselves. Fixed storage: when full, notifications are
// dropped and counted.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

class HostNotificationQueue
{
public:
  enum EKind : uint8_t { kBeginEdit, kAutomate, kEndEdit, kUpdateDisplay };
  struct Notification
  {
    EKind mKind = kAutomate;
    int mParamIdx = 0;
    float mValue = 0.0f;
  };
  static constexpr uint32_t kCapacity = 1024; // a power of two

  bool Push(const Notification& notification)
  {
    const uint32_t write = mWrite.load(std::memory_order_relaxed);
    if (write - mRead.load(std::memory_order_acquire) >= kCapacity)
    {
      mDropped.fetch_add(1, std::memory_order_relaxed);
      return false;
    }
    mItems[write & (kCapacity - 1)] = notification;
    mWrite.store(write + 1, std::memory_order_release);
    return true;
  }

  // Calls deliver(notification) for each waiting notification, oldest first.
  template <typename Deliver>
  void Drain(Deliver&& deliver)
  {
    std::lock_guard<std::mutex> lock(mConsumers);
    uint32_t read = mRead.load(std::memory_order_relaxed);
    const uint32_t write = mWrite.load(std::memory_order_acquire);
    while (read != write)
    {
      const Notification notification = mItems[read & (kCapacity - 1)];
      mRead.store(++read, std::memory_order_release);
      deliver(notification);
    }
  }

  int Dropped() const { return mDropped.load(std::memory_order_relaxed); }

private:
  std::array<Notification, kCapacity> mItems{};
  std::atomic<uint32_t> mWrite{0};
  std::atomic<uint32_t> mRead{0};
  std::atomic<int> mDropped{0};
  std::mutex mConsumers;
};
