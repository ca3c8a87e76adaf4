// Step recording: incoming notes written into the shown bank, with a preview note.

#include <gtest/gtest.h>

#include "support/SequencerRig.h"

TEST(StepRecording, NotesAreFoldedAroundThePivotKey)
{
  struct Case
  {
    int mNote, mPitch, mOctave;
  };
  // Pivot key 60; note 127 needs octave 5, which the row clamps to 4 (it plays back as 115).
  const Case cases[] = {{48, -12, 0}, {47, -1, -1}, {84, 12, 1}, {72, 12, 0}, {127, 7, 4}, {0, -12, -4}, {60, 0, 0}};
  SequencerRig rig;
  rig.Plug().StartRecording();
  int step = 0;
  for (const Case& c : cases)
  {
    rig.Plug().RecordNote(c.mNote, 90);
    EXPECT_EQ(rig.Plug().GetParam(kStepPitch + step)->Int(), c.mPitch) << c.mNote;
    EXPECT_EQ(rig.Plug().GetParam(kStepOctave + step)->Int(), c.mOctave) << c.mNote;
    EXPECT_EQ(rig.Plug().GetParam(kStepVelocity + step)->Int(), 90) << c.mNote;
    ++step;
  }
}

TEST(StepRecording, WritesTheShownBankThenStopsAndRewinds)
{
  SequencerRig rig;
  rig.Plug().ShowBank(3);
  rig.Set(kBankEnable + 3, 1.0);
  rig.SetStep(kStepSkip, 50, 1.0); // skipped steps are written as well
  rig.Plug().StartRecording();
  EXPECT_TRUE(rig.Plug().IsRecording());
  EXPECT_EQ(rig.Plug().GetCurrentStep(), 48);
  for (int i = 0; i < 16; ++i)
    rig.Plug().RecordNote(61 + i % 5, 10 + i);
  for (int i = 0; i < 16; ++i)
  {
    EXPECT_EQ(rig.Plug().GetParam(kStepPitch + 48 + i)->Int(), 1 + i % 5) << i;
    EXPECT_EQ(rig.Plug().GetParam(kStepVelocity + 48 + i)->Int(), 10 + i) << i;
  }
  EXPECT_FALSE(rig.Plug().IsRecording());
  EXPECT_EQ(rig.Plug().GetCurrentStep(), 48); // rewound to the first active step
  EXPECT_EQ(rig.Plug().GetParam(kStepVelocity + 64)->Int(), 100);
}

TEST(StepRecording, NotesWhilePlayingOrWithVelocityZeroAreIgnored)
{
  SequencerRig rig;
  rig.Plug().StartRecording();
  rig.Plug().RecordNote(70, 0);
  EXPECT_EQ(rig.Plug().GetCurrentStep(), 0);
  rig.Plug().Start();
  rig.Plug().RecordNote(70, 100);
  EXPECT_EQ(rig.Plug().GetParam(kStepPitch + 0)->Int(), 0);
  EXPECT_EQ(rig.Plug().GetParam(kStepVelocity + 0)->Int(), 100);
  EXPECT_TRUE(rig.Plug().IsRecording());
}

TEST(StepRecording, APreviewSoundsForTheLongerSwungStep)
{
  SequencerRig rig;
  rig.Set(kSwing, 75.0); // phase lengths 8268.75 and 2756.25 samples
  rig.Set(kMidiChannel, 5);
  rig.Plug().StartRecording();
  rig.Run(512); // the first sample silences everything once more
  rig.ClearEvents();
  rig.Plug().RecordNote(62, 90);
  const std::vector<MidiEvent> preview = rig.Events();
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_EQ(preview[0].mMsg.mStatus, 0x94);
  EXPECT_EQ(preview[0].mMsg.mData1, 62);
  EXPECT_EQ(preview[0].mMsg.mData2, 90);
  EXPECT_EQ(preview[0].mMsg.mOffset, 0);

  rig.Run(8268);
  EXPECT_EQ(rig.Events().size(), 1u);
  rig.Run(512);
  ASSERT_GT(rig.Events().size(), 1u);
  EXPECT_TRUE(rig.Events()[1].IsControl(123));
  EXPECT_EQ(rig.Events()[1].mSample, 512 + 8268);
  EXPECT_TRUE(rig.UnendedNotes().empty());
}

TEST(StepRecording, ANoteWithNoValidCurrentStepWritesNothing)
{
  SequencerRig rig;
  for (int step = 0; step < 16; ++step)
    rig.SetStep(kStepSkip, step, 1.0);
  rig.Plug().StartRecording();
  rig.Plug().Start(); // the rewind finds no active step: the current step is -1
  rig.SetStep(kStepSkip, 3, 0.0);
  rig.Run(100); // the first boundary picks the un-skipped step into the map
  rig.Plug().Stop();
  ASSERT_EQ(rig.Plug().GetCurrentStep(), -1);
  ASSERT_TRUE(rig.Plug().IsRecording());
  rig.ClearEvents();

  rig.Plug().RecordNote(67, 100);
  // Step -1 would reach into the rows below: Pitch and Octave of step 255.
  EXPECT_EQ(rig.Plug().GetParam(kStepPitch + 255)->Int(), 0);
  EXPECT_EQ(rig.Plug().GetParam(kStepOctave + 255)->Int(), 0);
  EXPECT_TRUE(rig.Events().empty());
}
