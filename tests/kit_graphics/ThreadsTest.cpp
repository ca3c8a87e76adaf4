// Values from other threads reach the controls only on the GUI tick, and the tick never
// waits for the plug-in lock.

#include <atomic>
#include <chrono>
#include <thread>

#include "GraphicsFixture.h"
#include "kit/graphics/MonotonicClock.h"
#include "kit/graphics/controls/IKnobControl.h"

namespace {

using ThreadsTest = GraphicsTest;

TEST_F(ThreadsTest, OtherThreadsOnlyRecordValuesForTheNextTick)
{
  auto* knob = new IKnobControl(&mPlug, IRECT(0, 0, 32, 48), 0);
  mGraphics->AttachControl(knob);
  mHeadless->OpenWindow(nullptr);
  knob->SetValueFromPlug(0.25);
  const int ticksBefore = mPlug.mGuiTicks;

  std::thread audio([this] {
    // The audio thread holds the plug-in lock while it reports changes.
    WDL_MutexLock lock(mPlug.GetMutex());
    for (int i = 1; i <= 100; ++i)
      mGraphics->SetParameterFromPlug(0, i / 100.0, true);
    mGraphics->SetParameterFromPlug(1, 64.0, false);
  });
  audio.join();
  EXPECT_EQ(knob->GetValue(), 0.25);

  mGraphics->Tick();
  EXPECT_EQ(knob->GetValue(), 1.0);
  EXPECT_EQ(mPlug.mGuiTicks, ticksBefore + 1);
  EXPECT_FALSE(mHeadless->mPresented.empty());
}

TEST_F(ThreadsTest, TickRunsWhileAnotherThreadHoldsThePluginLock)
{
  auto* knob = new IKnobControl(&mPlug, IRECT(0, 0, 32, 48), 0);
  mGraphics->AttachControl(knob);
  mHeadless->OpenWindow(nullptr);

  std::atomic<bool> locked{false};
  std::atomic<bool> release{false};
  std::thread holder([&] {
    WDL_MutexLock lock(mPlug.GetMutex());
    mGraphics->SetParameterFromPlug(0, 0.5, true);
    locked = true;
    while (!release)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  while (!locked)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The GUI thread draws and applies values without the lock the other thread holds.
  for (int i = 0; i < 3; ++i)
    mGraphics->Tick();
  EXPECT_EQ(knob->GetValue(), 0.5);
  release = true;
  holder.join();
}

TEST_F(ThreadsTest, IdleTicksAtTheFrameRateOrWhenWoken)
{
  // Two frames a second. The test reads the clock only to know which calls fell inside one
  // frame interval; it never asserts on how long anything took.
  constexpr int kSlowFps = 2;
  IGraphics graphics(&mPlug, 100, 100, kSlowFps);
  IGraphicsHeadless::Install(&graphics)->OpenWindow(nullptr);
  const int first = mPlug.mGuiTicks;
  graphics.Idle(); // the first Idle always ticks
  EXPECT_EQ(mPlug.mGuiTicks, first + 1);

  // A wake-up from another thread makes the next Idle tick; an Idle right after that tick is
  // too soon for the next frame. That second check counts only when both calls fell inside
  // one frame interval (the tick came after `woken` was read): a machine that stalled
  // between them makes the pair again.
  bool sawTooSoon = false;
  for (int pair = 0; pair < 100 && !sawTooSoon; ++pair)
  {
    const int before = mPlug.mGuiTicks;
    std::thread([&graphics] { graphics.WakeUp(); }).join();
    const long woken = NowMs();
    graphics.Idle();
    EXPECT_EQ(mPlug.mGuiTicks, before + 1);
    graphics.Idle();
    if (NowMs() - woken < graphics.FrameIntervalMs())
    {
      EXPECT_EQ(mPlug.mGuiTicks, before + 1);
      sawTooSoon = true;
    }
  }
  EXPECT_TRUE(sawTooSoon);

  // An Idle once a frame interval has passed since the last tick ticks.
  const int before = mPlug.mGuiTicks;
  const long ticked = NowMs(); // read after the last tick
  while (NowMs() - ticked < graphics.FrameIntervalMs())
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  graphics.Idle();
  EXPECT_EQ(mPlug.mGuiTicks, before + 1);
}

} // namespace
