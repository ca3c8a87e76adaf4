// The whole editor of the plug-in library in a host's window, through the real library on
// a private Xvfb: its first frame, clicks on its controls and what they change in the
// parameters, the program chunk and the host's automation, host changes while it is open
// and while it is closed, the program name typed into it, and the LEDs and play button at
// the host's idle rate.

#include <chrono>
#include <thread>

#include "HostEditorFixture.h"

namespace host_editor {
namespace {

using namespace std::chrono_literals;

TEST_F(HostEditorTest, FirstFrameIsTheWholeEditorAndClicksChangeParametersChunkAndPicture)
{
  const Window editor = OpenEditor();
  ASSERT_NE(editor, 0u);
  // The open returns with the first complete frame on the screen.
  EXPECT_EQ(Differences(mHost->Pixels(editor), MirrorPicture()), "");

  // Mode button 3 (index 2) sets "Mode" to 2 and alone is lit; the host is not told.
  const std::vector<uint8_t> before = mEffect->GetChunk(false);
  ASSERT_NE(ChunkValue(before, kMode), 2.0);
  Click(editor, ModeButton(2));
  EXPECT_TRUE(WaitUntil([&] { return mEffect->GetParameter(kMode) == static_cast<float>(Normalized(kMode, 2)); }));
  EXPECT_EQ(ChunkValue(mEffect->GetChunk(false), kMode), 2.0);
  EXPECT_EQ(WaitForMirror(editor), "");

  // Bank button 3 shows bank 3's steps; the program does not change.
  const std::vector<uint8_t> afterMode = mEffect->GetChunk(false);
  Click(editor, BankButton(2));
  EXPECT_EQ(WaitForMirror(editor), "");
  EXPECT_EQ(mEffect->GetChunk(false), afterMode);

  // The step switch of column 5 there toggles the "Skip" flag of step 16 x 2 + 4.
  const int skip = kStepSkip + 16 * 2 + 4;
  Click(editor, StepSwitch(4));
  EXPECT_TRUE(WaitUntil([&] { return ChunkValue(mEffect->GetChunk(false), skip) != ChunkValue(afterMode, skip); }));
  EXPECT_EQ(ChunkValue(mEffect->GetChunk(false), skip), 1.0 - ChunkValue(afterMode, skip));
  EXPECT_EQ(WaitForMirror(editor), "");

  // The synthesizer's on/off switch is a host-visible parameter: the host hears the click
  // as begin edit, the new value and end edit, at its next idle call (and nothing of the
  // mode button, whose change the host is not told of).
  const float synthOn = mEffect->GetParameter(kSynthOnOff);
  Click(editor, kAtSynthOnOff);
  EXPECT_TRUE(WaitUntil([&] { return mEffect->GetParameter(kSynthOnOff) == 1.0f - synthOn; }));
  BothHosts([](VstHostEffect& host) { host.Dispatch(kEffEditIdle); });
  ASSERT_EQ(HostHeard(), "b:0 a:0 e:0 ");
  EXPECT_EQ(mEffect->Edits()[1].mValue, 1.0f - synthOn);
  EXPECT_EQ(WaitForMirror(editor), "");

  ShutEditor();
}

TEST_F(HostEditorTest, HostChangesShowWhileOpenAndAfterTheNextOpen)
{
  Window editor = OpenEditor();
  ASSERT_NE(editor, 0u);
  const std::vector<uint32_t> first = MirrorPicture();

  // The host's automation lights the mode button of its value.
  BothHosts([&](VstHostEffect& host) { host.SetParameter(kMode, static_cast<float>(Normalized(kMode, 3))); });
  const std::vector<uint32_t> modeSet = MirrorPicture();
  EXPECT_NE(Differences(modeSet, first), "");
  EXPECT_EQ(WaitForPicture(editor, modeSet), "");

  // A program change by the host shows that program's steps, name and settings.
  BothHosts([](VstHostEffect& host) { host.Dispatch(kEffSetProgram, 0, 5); });
  const std::vector<uint32_t> programSet = MirrorPicture();
  EXPECT_NE(Differences(programSet, modeSet), "");
  EXPECT_EQ(WaitForPicture(editor, programSet), "");

  // Changes while the editor is closed wait for the next open, which shows them at once.
  ShutEditor();
  BothHosts([](VstHostEffect& host) { host.Dispatch(kEffSetProgram, 0, 9); });
  BothHosts([&](VstHostEffect& host) { host.SetParameter(kMidiChannel, static_cast<float>(Normalized(kMidiChannel, 7))); });
  BothHosts([](VstHostEffect& host) { host.Dispatch(kEffEditIdle); });
  editor = OpenEditor();
  ASSERT_NE(editor, 0u);
  const std::vector<uint32_t> reopened = MirrorPicture();
  EXPECT_NE(Differences(reopened, programSet), "");
  EXPECT_EQ(Differences(mHost->Pixels(editor), reopened), "");
}

TEST_F(HostEditorTest, ProgramNameTypedIntoTheEditorRenamesTheProgram)
{
  XSetInputFocus(mHost->GetDisplay(), mHost->Get(), RevertToParent, CurrentTime);
  XSync(mHost->GetDisplay(), False);
  const Window editor = OpenEditor();
  ASSERT_NE(editor, 0u);
  const std::string oldName = mEffect->GetString(kEffGetProgramName);

  Click(editor, kAtProgramName);
  ASSERT_TRUE(WaitUntil([&] {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(mHost->GetDisplay(), &focus, &revert);
    return focus == editor;
  }));
  // The entry starts with the old name, the caret at its end.
  const std::string erase = std::to_string(oldName.size());
  ASSERT_TRUE(Xdotool({"key", "--repeat", erase, "--delay", "10", "BackSpace"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "10", "Night Drive"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  EXPECT_TRUE(WaitUntil([&] { return mEffect->GetString(kEffGetProgramName) == "Night Drive"; }));

  // The host hears that its program list changed at its next idle call.
  mEffect->Dispatch(kEffEditIdle);
  EXPECT_GT(mEffect->UpdateDisplayCalls(), 0);
  for (size_t i = 0; i < oldName.size(); ++i)
    mMirrorHeadless->Key(kKeyBackspace);
  mMirrorHeadless->Type("Night Drive");
  mMirrorHeadless->Key(kKeyEnter);
  mMirror->Dispatch(kEffEditIdle);
  ASSERT_EQ(mMirror->GetString(kEffGetProgramName), "Night Drive");
  EXPECT_EQ(WaitForMirror(editor), "");
}

TEST_F(HostEditorTest, LedsAndPlayButtonFollowPlaybackOnlyAtTheHostsIdleCalls)
{
  const Window editor = OpenEditor();
  ASSERT_NE(editor, 0u);
  // "Sync" on: the host's running transport plays the sequence. The test's thread is the
  // host's audio thread for both effects.
  BothHosts([](VstHostEffect& host) {
    host.SetParameter(kSync, 1.0f);
    host.Transport().mPlaying = true;
  });
  auto play = [&](int blocks) {
    for (int i = 0; i < blocks; ++i)
      BothHosts([](VstHostEffect& host) { host.ProcessBlock(512); });
  };
  // The picture with no idle call, once the editor's thread has drawn twice since playback
  // moved: it shows host changes without one (the synthesizer's volume moved, then moved
  // back). And the picture after one idle call.
  auto noIdle = [&] {
    const float volume = mEffect->GetParameter(kSynthVolume);
    for (const float value : {volume < 0.5f ? 1.0f : 0.0f, volume})
    {
      BothHosts([value](VstHostEffect& host) { host.SetParameter(kSynthVolume, value); });
      EXPECT_EQ(WaitForMirror(editor), "");
    }
    return MirrorPicture();
  };
  auto oneIdle = [&] {
    BothHosts([](VstHostEffect& host) { host.Dispatch(kEffEditIdle); });
    return MirrorPicture();
  };

  play(8);
  ASSERT_TRUE(mMirrorPlug->IsPlaying());
  // However often the editor's thread draws, no idle call means no refresh.
  const std::vector<uint32_t> stopped = noIdle();
  EXPECT_EQ(Differences(mHost->Pixels(editor), stopped), "");
  const std::vector<uint32_t> firstStep = oneIdle();
  EXPECT_NE(Differences(firstStep, stopped), ""); // the play button and an LED lit
  EXPECT_EQ(WaitForPicture(editor, firstStep), "");

  // Playback moves on; the LEDs stay until the host's next idle call.
  play(40);
  const std::vector<uint32_t> notMoved = noIdle();
  EXPECT_EQ(Differences(mHost->Pixels(editor), notMoved), "");
  EXPECT_EQ(Differences(mHost->Pixels(editor), firstStep), "");
  const std::vector<uint32_t> laterStep = oneIdle();
  EXPECT_NE(Differences(laterStep, firstStep), "");
  EXPECT_EQ(WaitForPicture(editor, laterStep), "");
}

} // namespace
} // namespace host_editor
