// A pop-up menu of the editor held open inside a host: the host's audio thread and its idle
// calls go on undisturbed, and a pick made afterwards takes effect.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "HostEditorFixture.h"
#include "support/TimedHostAudio.h"

namespace host_editor {
namespace {

using namespace std::chrono_literals;

TEST_F(HostEditorTest, MidiChannelMenuHeldOpenBlocksNeitherAudioNorIdleCallsAndItsPickTakesEffect)
{
  // Playback runs, so that every idle call has LEDs to move.
  mEffect->SetParameter(kSync, 1.0f);
  mEffect->Transport().mPlaying = true;
  const Window editor = OpenEditor();
  ASSERT_NE(editor, 0u);
  TimedHostAudio audio(*mEffect);
  ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(editor), std::to_string(kAtMidiChannelBox.x),
                       std::to_string(kAtMidiChannelBox.y), "click", "1"}));
  ASSERT_TRUE(WaitUntil([&] { return mHost->MenuWindows().size() == 1; }));

  // Two seconds of the host's idle calls at its GUI's rate while the menu stays open.
  const int blocksBefore = audio.mBlocks.load();
  const double slowestIdleMs = SlowestIdleCallMs(*mEffect, 2s, 30ms);
  EXPECT_EQ(mHost->MenuWindows().size(), 1u);
  EXPECT_LT(slowestIdleMs, 50.0);
  EXPECT_LT(audio.mSlowestMs.load(), 50.0);
  EXPECT_GT(audio.mBlocks.load(), blocksBefore + 20);

  // The 16 channels, 20 pixels each from 2 below the menu's top: a pick of another one.
  const int current = static_cast<int>(ChunkValue(mEffect->GetChunk(false), kMidiChannel));
  const int channel = current == 5 ? 6 : 5;
  const HostWindow::Rect menu = mHost->MenuWindows()[0];
  ASSERT_TRUE(Xdotool({"mousemove", std::to_string(menu.x + 20), std::to_string(menu.y + 2 + (channel - 1) * 20 + 10),
                       "click", "1"}));
  EXPECT_TRUE(WaitUntil([&] {
    return mEffect->GetParameter(kMidiChannel) == static_cast<float>(Normalized(kMidiChannel, channel));
  }));
  EXPECT_TRUE(WaitUntil([&] { return mHost->MenuWindows().empty(); }));
  EXPECT_EQ(ChunkValue(mEffect->GetChunk(false), kMidiChannel), channel);
  // The press began the host's gesture, the pick ended it.
  mEffect->Dispatch(kEffEditIdle);
  EXPECT_EQ(HostHeard(), "b:43 a:43 e:43 ");
}

} // namespace
} // namespace host_editor
