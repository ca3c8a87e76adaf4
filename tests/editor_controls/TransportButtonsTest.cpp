// Play, record, the play-mode buttons, the MIDI-learn button and the kicks for the
// previous and next program and rewind.

#include <vector>

#include "editor/IMVSwitchControl.h"
#include "editor/IMVSwitchMidiLearn.h"
#include "editor/IMVUtilityKick.h"
#include "support/EditorFixture.h"

namespace {

constexpr IMouseMod kLeft(true);
constexpr IMouseMod kRight(false, true);

class TransportButtonsTest : public EditorFixture
{
protected:
  IMVSwitchControl* AttachPlay()
  {
    return Attach(new IMVSwitchControl(&Plug(), 450, 4, kTagPlay, *GetBitmap(kBitmapButtonPlay)));
  }
  IMVSwitchControl* AttachRecord()
  {
    return Attach(new IMVSwitchControl(&Plug(), 510, 4, kTagRecord, *GetBitmap(kBitmapButtonRecord)));
  }
  IMVSwitchControl* AttachMode(int mode)
  {
    return Attach(new IMVSwitchControl(&Plug(), 560 + 32 * mode, 4, kTagMode - mode, *GetBitmap(kBitmapButtonBig)));
  }
  IMVSwitchMidiLearn* AttachLearn()
  {
    return Attach(new IMVSwitchMidiLearn(&Plug(), 450, 4, kTagMidiLearn, *GetBitmap(kBitmapLearn)));
  }
  IMVUtilityKick* AttachKick(int tag, int x, int bitmapId)
  {
    return Attach(new IMVUtilityKick(&Plug(), x, 4, tag, *GetBitmap(bitmapId)));
  }
  // Note->Play on and a note-on through the engine's MIDI input: playback starts without
  // the editor.
  void StartByMidiNote()
  {
    mRig.Set(kNoteToPlay, 1.0);
    mRig.Receive(0x90, 60, 100);
    mRig.Run(512);
  }
  int Mode() { return Plug().GetParam(kMode)->Int(); }
};

TEST_F(TransportButtonsTest, PlayStartsAndStopsAndShowsTheEngineState)
{
  IMVSwitchControl* play = AttachPlay();
  ClickOn(play);
  EXPECT_TRUE(Plug().IsPlaying());
  EXPECT_DOUBLE_EQ(play->GetValue(), 1.0);
  EXPECT_EQ(FramesDrawnBy(play), (std::vector<int>{2}));
  ClickOn(play);
  EXPECT_FALSE(Plug().IsPlaying());
  EXPECT_DOUBLE_EQ(play->GetValue(), 0.0);

  // A double-click is two presses: start (which rewinds), then stop at once.
  ClickOn(play);
  mRig.RunSteps(2);
  ClickOn(play);
  ASSERT_GT(Plug().GetCurrentStep(), 0);
  DoubleClickOn(play);
  EXPECT_EQ(Plug().GetCurrentStep(), 0);
  EXPECT_FALSE(Plug().IsPlaying());
  EXPECT_DOUBLE_EQ(play->GetValue(), 0.0);
}

TEST_F(TransportButtonsTest, PlayDecidesFromTheEngineNotFromItsPicture)
{
  // Started by MIDI: the button still shows off (no refresh ran); a click stops playback.
  IMVSwitchControl* play = AttachPlay();
  StartByMidiNote();
  ASSERT_TRUE(Plug().IsPlaying());
  ASSERT_DOUBLE_EQ(play->GetValue(), 0.0);
  ClickOn(play);
  EXPECT_FALSE(Plug().IsPlaying());
  EXPECT_DOUBLE_EQ(play->GetValue(), 0.0);

  // Stopped elsewhere while the button shows on: a click starts.
  ClickOn(play);
  Plug().Stop();
  ASSERT_DOUBLE_EQ(play->GetValue(), 1.0);
  ClickOn(play);
  EXPECT_TRUE(Plug().IsPlaying());
  EXPECT_DOUBLE_EQ(play->GetValue(), 1.0);
}

TEST_F(TransportButtonsTest, RecordArmsStepRecordingAndEachIgnoresTheOtherWhileItRuns)
{
  IMVSwitchControl* play = AttachPlay();
  IMVSwitchControl* record = AttachRecord();
  ClickOn(record);
  EXPECT_TRUE(Plug().IsRecording());
  EXPECT_DOUBLE_EQ(record->GetValue(), 1.0);

  ClickOn(play);
  EXPECT_FALSE(Plug().IsPlaying());
  EXPECT_DOUBLE_EQ(play->GetValue(), 0.0);

  ClickOn(record);
  EXPECT_FALSE(Plug().IsRecording());
  EXPECT_DOUBLE_EQ(record->GetValue(), 0.0);

  ClickOn(play);
  ClickOn(record);
  EXPECT_TRUE(Plug().IsPlaying());
  EXPECT_FALSE(Plug().IsRecording());
  EXPECT_DOUBLE_EQ(record->GetValue(), 0.0);
}

TEST_F(TransportButtonsTest, ModeButtonSetsTheModeAndTheLitOneStaysLit)
{
  IMVSwitchControl* modes[kNumModes];
  for (int m = 0; m < kNumModes; ++m)
    modes[m] = AttachMode(m);

  ClickOn(modes[2]);
  EXPECT_EQ(Mode(), kModeForwardReverse);
  EXPECT_DOUBLE_EQ(modes[2]->GetValue(), 1.0);
  // A click on the lit button keeps it lit and the mode as it is.
  ClickOn(modes[2]);
  EXPECT_EQ(Mode(), kModeForwardReverse);
  EXPECT_DOUBLE_EQ(modes[2]->GetValue(), 1.0);

  // The engine's mode counts, not the button's picture: the mode changed by the host, the
  // dark button of the current mode lights and changes nothing.
  mRig.Set(kMode, kModeRandom);
  ClickOn(modes[4]);
  EXPECT_EQ(Mode(), kModeRandom);
  EXPECT_DOUBLE_EQ(modes[4]->GetValue(), 1.0);

  // The mode reaches the engine: reverse playback starts from the last step.
  ClickOn(modes[1]);
  EXPECT_EQ(Mode(), kModeReverse);
  Plug().Start();
  EXPECT_EQ(Plug().GetCurrentStep(), 15);
}

TEST_F(TransportButtonsTest, ArmedLearnMakesTransportAndModeButtonsTargetsThatDoNotAct)
{
  IMVSwitchControl* play = AttachPlay();
  IMVSwitchControl* record = AttachRecord();
  IMVSwitchControl* mode3 = AttachMode(3);
  IMVUtilityKick* rewind = AttachKick(kTagRewind, 740, kBitmapButtonReset);

  struct Case
  {
    IControl* mButton;
    int mTarget;
  };
  const Case cases[] = {{play, 2110}, {record, 2112}, {mode3, 2116}, {rewind, 2111}};
  int controller = 30;
  for (const Case& c : cases)
  {
    Plug().SetMidiLearn(true);
    ClickOn(c.mButton);
    // Nothing ran, and the button shows the engine's state (nothing lit).
    EXPECT_FALSE(Plug().IsPlaying());
    EXPECT_FALSE(Plug().IsRecording());
    EXPECT_EQ(Mode(), kModeForward);
    EXPECT_DOUBLE_EQ(c.mButton->GetValue(), 0.0) << c.mTarget;
    mRig.Receive(0xB0, static_cast<uint8_t>(controller), 64);
    EXPECT_EQ(Plug().GetLearnTarget(controller), c.mTarget);
    ++controller;
  }

  // Armed while playing: the play button stays lit, playback runs on.
  ClickOn(play);
  ASSERT_TRUE(Plug().IsPlaying());
  Plug().SetMidiLearn(true);
  ClickOn(play);
  EXPECT_TRUE(Plug().IsPlaying());
  EXPECT_DOUBLE_EQ(play->GetValue(), 1.0);
}

TEST_F(TransportButtonsTest, LearnButtonArmsLearnOrUnlearnAndSwapsOnlyWhileDark)
{
  IMVSwitchMidiLearn* learn = AttachLearn();
  ClickOn(learn);
  EXPECT_TRUE(Plug().IsMidiLearnActive());
  EXPECT_DOUBLE_EQ(learn->GetValue(), 1.0);
  // Lit: a right click changes nothing.
  ClickOn(learn, kRight);
  EXPECT_TRUE(learn->GetLearnMode());
  // Learn controller 7 onto "Tempo".
  mRig.Receive(0xB0, 7, 64);
  Plug().SetParameterFromGUI(kTempo, 0.5);
  EXPECT_EQ(Plug().GetLearnTarget(7), kTempo);
  learn->SetValueFromPlug(0.0); // what the GUI tick does once a learn completed

  // Dark: a right click swaps to UNLRN, a second one back, a third to UNLRN again.
  ClickOn(learn, kRight);
  EXPECT_FALSE(learn->GetLearnMode());
  std::vector<IDrawRecord> drawn = DrawnBy(learn);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].mImageId, kBitmapUnlearn);
  EXPECT_EQ(drawn[0].mFrame, 1);
  ClickOn(learn, kRight);
  EXPECT_TRUE(learn->GetLearnMode());
  EXPECT_EQ(DrawnBy(learn)[0].mImageId, kBitmapLearn);
  ClickOn(learn, kRight);
  EXPECT_FALSE(Plug().IsMidiLearnActive());

  // Unlearn armed: the next controller loses its target.
  ClickOn(learn);
  EXPECT_TRUE(Plug().IsMidiLearnActive());
  EXPECT_EQ(DrawnBy(learn)[0].mFrame, 2);
  mRig.Receive(0xB0, 7, 64);
  EXPECT_EQ(Plug().GetLearnTarget(7), -1);
  EXPECT_FALSE(Plug().IsMidiLearnActive());

  // A second click disarms.
  learn->SetValueFromPlug(0.0);
  ClickOn(learn);
  ClickOn(learn);
  EXPECT_FALSE(Plug().IsMidiLearnActive());
  EXPECT_DOUBLE_EQ(learn->GetValue(), 0.0);
}

TEST_F(TransportButtonsTest, LearnButtonIgnoresClicksWhilePlayingOrRecording)
{
  IMVSwitchMidiLearn* learn = AttachLearn();
  for (const bool recording : {false, true})
  {
    if (recording)
      Plug().StartRecording();
    else
      Plug().Start();
    ClickOn(learn);
    ClickOn(learn, kRight);
    EXPECT_FALSE(Plug().IsMidiLearnActive());
    EXPECT_DOUBLE_EQ(learn->GetValue(), 0.0);
    EXPECT_TRUE(learn->GetLearnMode());
    Plug().Stop();
    Plug().StopRecording();
  }
  ClickOn(learn);
  EXPECT_TRUE(Plug().IsMidiLearnActive());
}

TEST_F(TransportButtonsTest, ProgramKicksWrapAroundAndActOnRelease)
{
  IMVUtilityKick* prev = AttachKick(kTagPrevProgram, 450, kBitmapPrev);
  IMVUtilityKick* next = AttachKick(kTagNextProgram, 500, kBitmapNext);
  ASSERT_EQ(Plug().GetCurrentPresetIdx(), 0);

  mHeadless->MouseDown(CenterX(prev), CenterY(prev));
  EXPECT_EQ(Plug().GetCurrentPresetIdx(), 0);
  EXPECT_EQ(FramesDrawnBy(prev), (std::vector<int>{2})); // held down
  mHeadless->MouseUp(CenterX(prev), CenterY(prev));
  EXPECT_EQ(Plug().GetCurrentPresetIdx(), 63);
  EXPECT_EQ(FramesDrawnBy(prev), (std::vector<int>{1}));

  ClickOn(next);
  EXPECT_EQ(Plug().GetCurrentPresetIdx(), 0);
  ClickOn(next, kRight);
  EXPECT_EQ(Plug().GetCurrentPresetIdx(), 1);
  ClickOn(prev);
  EXPECT_EQ(Plug().GetCurrentPresetIdx(), 0);
}

TEST_F(TransportButtonsTest, KicksActOnlyWhenThePressBeganOnThem)
{
  IMVUtilityKick* prev = AttachKick(kTagPrevProgram, 450, kBitmapPrev);
  IMVUtilityKick* next = AttachKick(kTagNextProgram, 500, kBitmapNext);
  IMVUtilityKick* rewind = AttachKick(kTagRewind, 560, kBitmapButtonReset);
  Plug().Start();
  mRig.RunSteps(2);
  const int step = Plug().GetCurrentStep();
  ASSERT_GT(step, 0);

  // A drag from one kick released over another, and from a free place released over each.
  mHeadless->Drag(CenterX(prev), CenterY(prev), CenterX(next), CenterY(next));
  mHeadless->Drag(CenterX(next), CenterY(next), CenterX(rewind), CenterY(rewind));
  mHeadless->Drag(700, 30, CenterX(prev), CenterY(prev));
  mHeadless->Drag(700, 30, CenterX(rewind), CenterY(rewind));
  EXPECT_EQ(Plug().GetCurrentPresetIdx(), 0);
  EXPECT_EQ(Plug().GetCurrentStep(), step);
  // Every key came up again.
  for (IControl* kick : {prev, next, rewind})
    EXPECT_DOUBLE_EQ(kick->GetValue(), 0.0);

  // Pressed and released on it: rewind goes back to the first step.
  ClickOn(rewind);
  EXPECT_EQ(Plug().GetCurrentStep(), 0);
}

} // namespace
