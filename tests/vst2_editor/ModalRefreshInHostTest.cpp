// The editor of the plug-in library keeps following playback while one of its modal
// windows is open in a host: with the transport running, the step LEDs move while the
// option menu is held open and while a confirmation box waits for its answer, and the
// answer given afterwards is the one that counts.

#include <cstring>

#include "HostEditorFixture.h"
#include "LedRowWatch.h"
#include "support/BusyHost.h"

namespace host_editor {
namespace {

constexpr Point kAtOptionMenu = {150, 65};
constexpr int kChanges = 3;

// The step parameters of a program chunk (they never change by playing).
std::vector<uint8_t> StepValues(const std::vector<uint8_t>& chunk)
{
  constexpr size_t kStepsStart = 8 + 4 + sizeof(double) * kNumParams;
  constexpr size_t kStepsSize = sizeof(double) * kNumStepParams;
  if (chunk.size() < kStepsStart + kStepsSize)
    return {};
  return std::vector<uint8_t>(chunk.begin() + kStepsStart, chunk.begin() + kStepsStart + kStepsSize);
}

class ModalRefreshInHostTest : public HostEditorTest
{
protected:
  void TearDown() override
  {
    mAudio.reset(); // the audio thread ends before the effect does
    HostEditorTest::TearDown();
  }

  // The library's effect plays with the host's transport and its editor is open.
  Window OpenPlayingEditor()
  {
    mEffect->SetParameter(kSync, 1.0f);
    mEffect->Transport().mPlaying = true;
    mAudio = std::make_unique<HostAudioThread>(*mEffect);
    return OpenEditor();
  }

  // Opens the option menu; its window on the screen.
  HostWindow::Rect OpenOptionMenu(Window editor)
  {
    EXPECT_TRUE(Xdotool({"mousemove", "--window", Hex(editor), std::to_string(kAtOptionMenu.x),
                         std::to_string(kAtOptionMenu.y), "click", "1"}));
    EXPECT_TRUE(WaitUntil([&] { return mHost->MenuWindows().size() == 1; }));
    const std::vector<HostWindow::Rect> menus = mHost->MenuWindows();
    return menus.empty() ? HostWindow::Rect{} : menus[0];
  }

  Window Focus() const
  {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(mHost->GetDisplay(), &focus, &revert);
    return focus;
  }

  std::unique_ptr<HostAudioThread> mAudio;
};

TEST_F(ModalRefreshInHostTest, TheLedsMoveWhileTheOptionMenuIsHeldOpen)
{
  const Window editor = OpenPlayingEditor();
  ASSERT_NE(editor, 0u);
  OpenOptionMenu(editor);

  const std::vector<int> changes =
    WatchLedRows(*mHost, {{mEffect.get(), editor}}, kChanges, [&] { return mHost->MenuWindows().size() == 1; });
  EXPECT_GE(changes[0], kChanges);
  EXPECT_EQ(mHost->MenuWindows().size(), 1u) << "the menu stayed open all the while";

  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  EXPECT_TRUE(WaitUntil([&] { return mHost->MenuWindows().empty(); }));
}

TEST_F(ModalRefreshInHostTest, TheLedsMoveWhileAConfirmationWaitsAndItsNoChangesNothing)
{
  const Window editor = OpenPlayingEditor();
  ASSERT_NE(editor, 0u);
  const std::vector<uint8_t> stepsBefore = StepValues(mEffect->GetChunk(false));
  ASSERT_FALSE(stepsBefore.empty());

  // "Init Program", the menu's third item, asks first.
  const HostWindow::Rect menu = OpenOptionMenu(editor);
  ASSERT_TRUE(Xdotool({"mousemove", std::to_string(menu.x + 30), std::to_string(menu.y + 2 + 2 * 20 + 10), "click",
                       "1"}));
  ASSERT_TRUE(WaitUntil([&] { return mHost->TransientWindows().size() == 1; }));
  const Window box = mHost->TransientWindows()[0];

  const std::vector<int> changes =
    WatchLedRows(*mHost, {{mEffect.get(), editor}}, kChanges, [&] { return mHost->Viewable(box); });
  EXPECT_GE(changes[0], kChanges);
  EXPECT_TRUE(mHost->Viewable(box)) << "the box stayed open all the while";

  // No: the program keeps its steps.
  ASSERT_TRUE(WaitUntil([&] { return Focus() == box; }));
  ASSERT_TRUE(Xdotool({"key", "n"}));
  EXPECT_TRUE(WaitUntil([&] { return mHost->TransientWindows().empty(); }));
  EXPECT_EQ(StepValues(mEffect->GetChunk(false)), stepsBefore);
}

} // namespace
} // namespace host_editor
