// The gate between the plug-in's sends (audio thread) and the shell's port changes (GUI
// thread): no send ever overlaps a change, and no send waits.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "kit/standalone/IMidiOutputGate.h"

TEST(MidiOutputGate, SendsPassOnlyWhileThePortIsOpen)
{
  IMidiOutputGate gate;
  EXPECT_FALSE(gate.BeginSend());
  gate.BeginChange();
  gate.EndChange(true);
  ASSERT_TRUE(gate.BeginSend());
  gate.EndSend();
  gate.BeginChange();
  EXPECT_FALSE(gate.BeginSend()); // during a change
  gate.EndChange(false);
  EXPECT_FALSE(gate.BeginSend());
}

TEST(MidiOutputGate, NoSendOverlapsAPortChange)
{
  IMidiOutputGate gate;
  std::atomic<bool> portChanging{false};
  std::atomic<bool> done{false};
  std::atomic<long> sent{0};
  std::atomic<long> overlaps{0};
  std::thread sender([&] {
    while (!done.load())
    {
      if (!gate.BeginSend())
        continue;
      if (portChanging.load())
        overlaps.fetch_add(1);
      sent.fetch_add(1);
      gate.EndSend();
    }
  });
  for (int change = 0; change < 300; ++change)
  {
    gate.BeginChange();
    portChanging.store(true);
    std::this_thread::yield();
    portChanging.store(false);
    gate.EndChange(true);
    // Let some sends through between changes.
    const long before = sent.load();
    while (sent.load() == before)
      std::this_thread::yield();
  }
  done.store(true);
  sender.join();
  EXPECT_EQ(overlaps.load(), 0);
}
