// A pop-up menu of the editor held open inside a host: the host's audio thread and its idle
// calls go on meanwhile, and a pick made afterwards takes effect.

#include <chrono>
#include <memory>

#include "HostEditorFixture.h"
#include "support/BusyHost.h"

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
  const int current = static_cast<int>(ChunkValue(mEffect->GetChunk(false), kMidiChannel));
  HostAudioThread audio(*mEffect);
  ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(editor), std::to_string(kAtMidiChannelBox.x),
                       std::to_string(kAtMidiChannelBox.y), "click", "1"}));
  ASSERT_TRUE(WaitUntil([&] { return mHost->MenuWindows().size() == 1; }));
  const std::vector<HostWindow::Rect> openMenu = mHost->MenuWindows();

  // With the menu open, the host's idle calls at its GUI's rate and its audio blocks keep
  // returning, again and again, and the menu is still open after them.
  auto idle = std::make_unique<HostIdleThread>(*mEffect, 30ms);
  EXPECT_TRUE(HostGoesOnMeanwhile(*idle, audio, 50, 50, [&] { return mHost->MenuWindows() == openMenu; }));

  // The 16 channels, 20 pixels each from 2 below the menu's top: a pick of another one.
  const int channel = current == 5 ? 6 : 5;
  const HostWindow::Rect menu = openMenu[0];
  ASSERT_TRUE(Xdotool({"mousemove", std::to_string(menu.x + 20), std::to_string(menu.y + 2 + (channel - 1) * 20 + 10),
                       "click", "1"}));
  EXPECT_TRUE(WaitUntil([&] {
    return mEffect->GetParameter(kMidiChannel) == static_cast<float>(Normalized(kMidiChannel, channel));
  }));
  EXPECT_TRUE(WaitUntil([&] { return mHost->MenuWindows().empty(); }));
  idle.reset();
  EXPECT_EQ(ChunkValue(mEffect->GetChunk(false), kMidiChannel), channel);
  // The press began the host's gesture, the pick ended it.
  mEffect->Dispatch(kEffEditIdle);
  EXPECT_EQ(HostHeard(), "b:43 a:43 e:43 ");
}

} // namespace
} // namespace host_editor
