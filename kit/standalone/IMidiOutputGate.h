#pragma once
// Lets the shell open and close its MIDI output port while the audio thread sends on it,
// without ever making the sender wait: a send that meets a closed port or a change in
// progress is dropped, and a change waits only for the send already under way.
//
// Threads: BeginSend/EndSend on any sending thread (the audio thread, the MIDI input
// thread, the GUI thread); BeginChange/EndChange on the GUI thread only. Sequentially
// consistent atomics: a sender's claim and the changer's flag cannot both miss each other.

#include <atomic>
#include <thread>

class IMidiOutputGate
{
public:
  // True when the port is open and may be used now; EndSend must follow.
  bool BeginSend()
  {
    mSenders.fetch_add(1);
    if (mChanging.load() || !mOpen.load())
    {
      mSenders.fetch_sub(1);
      return false;
    }
    return true;
  }
  void EndSend() { mSenders.fetch_sub(1); }

  // From here until EndChange no send starts; returns once the send under way is done.
  void BeginChange()
  {
    mChanging.store(true);
    while (mSenders.load() != 0)
      std::this_thread::yield();
  }
  // portOpen: whether sends may reach the port from now on.
  void EndChange(bool portOpen)
  {
    mOpen.store(portOpen);
    mChanging.store(false);
  }

  bool IsOpen() const { return mOpen.load(); }

private:
  std::atomic<int> mSenders{0};
  std::atomic<bool> mChanging{false};
  std::atomic<bool> mOpen{false};
};
