// The notes and control values of triggered steps, ties and overlaps, and all notes off.

#include <gtest/gtest.h>

#include <cmath>

#include "support/GateNotes.h"

// Each case's expected note is pivot key + pitch + 12 × octave, clamped to 0..127: 60 + 12 + 48 =
// 120, 127 + 12 = 139 becomes 127, 0 − 12 − 48 = −60 becomes 0, and 60 + 3 − 12 = 51.
TEST(StepNotes, PitchOctaveAndPivotKeyMakeTheNoteClampedToTheMidiRange)
{
  struct Case
  {
    int mPitch, mOctave, mPivotKey, mVelocity;
    int mNote;
  };
  const Case cases[] = {
    {12, 4, 60, 100, 120}, {-12, -4, 60, 100, 0}, {12, 0, 127, 100, 127}, {-12, -4, 0, 100, 0}, {3, -1, 60, 0, 51},
  };
  for (const Case& c : cases)
  {
    SequencerRig rig;
    rig.Set(kPivotKey, c.mPivotKey);
    rig.SetStep(kStepPitch, 0, c.mPitch);
    rig.SetStep(kStepOctave, 0, c.mOctave);
    rig.SetStep(kStepVelocity, 0, c.mVelocity);
    rig.Plug().Start();
    rig.ClearEvents();
    // 100 samples fall well inside step 0, which lasts 5512 samples at the default tempo, so only
    // its note-on at sample 0 is expected.
    rig.Run(100);
    // A velocity of 0 still goes out as a note-on with velocity 0.
    ASSERT_EQ(GateNotes(rig), (std::vector<NoteEvent>{{0, 0x90, c.mNote, c.mVelocity}})) << c.mPitch;
  }
}

// With steps of 5512.5 samples, step 1 starts at 5512, and its gate of 0.5 ends it at 5512.5 +
// 2756.25 = 8268.75, so 8268. In a tie into another note, the old note's off at 6063 comes 551
// samples (a tenth of a step) after the new note-on, so the two overlap.
TEST(StepNotes, TiesGatesAndOverlapsSendExactlyTheirEvents)
{
  struct Case
  {
    const char* mName;
    double mGate0, mPitch1;
    std::vector<NoteEvent> mExpected;
  };
  // Steps of 5512.5 samples; step 1 has gate 0.5; step 2 is muted.
  const Case cases[] = {
    {"tie into another note", 1.0, 2, {{0, 0x90, 60, 100}, {5512, 0x90, 62, 100}, {6063, 0x80, 60, 0}, {8268, 0x80, 62, 0}}},
    {"tie into the same note", 1.0, 0, {{0, 0x90, 60, 100}, {8268, 0x80, 60, 0}}},
    {"gate 0", 0.0, 2, {{0, 0x90, 60, 100}, {0, 0x80, 60, 0}, {5512, 0x90, 62, 100}, {8268, 0x80, 62, 0}}},
    {"gate 0.5", 0.5, 0, {{0, 0x90, 60, 100}, {2756, 0x80, 60, 0}, {5512, 0x90, 60, 100}, {8268, 0x80, 60, 0}}},
  };
  for (const Case& c : cases)
  {
    SequencerRig rig;
    rig.SetStep(kStepGate, 0, c.mGate0);
    rig.SetStep(kStepPitch, 1, c.mPitch1);
    rig.SetStep(kStepMute, 2, 1.0);
    rig.Plug().Start();
    rig.ClearEvents();
    // 16000 samples cover steps 0 and 1 and part of the muted step 2, which starts at 11025 and
    // adds nothing.
    rig.Run(16000);
    EXPECT_EQ(GateNotes(rig), c.mExpected) << c.mName;
  }
}

// With gate 1.0, step 0 ties into step 1 on the same note. Step 1's gate of 0 then ends that note
// at 5512, where step 1 begins, with no new note-on.
TEST(StepNotes, AGateOfZeroAfterATieEndsTheTiedNoteAtItsBoundary)
{
  SequencerRig rig;
  rig.SetStep(kStepGate, 0, 1.0);
  rig.SetStep(kStepGate, 1, 0.0);
  rig.SetStep(kStepMute, 2, 1.0);
  rig.Plug().Start();
  rig.ClearEvents();
  rig.Run(16000);
  EXPECT_EQ(GateNotes(rig), (std::vector<NoteEvent>{{0, 0x90, 60, 100}, {5512, 0x80, 60, 0}}));
}

TEST(StepNotes, AllNotesOffSendsController123Then128NoteOffsAndEmptiesTheNotes)
{
  for (const int channel : {1, 16})
  {
    SequencerRig rig;
    rig.Set(kMidiChannel, channel);
    rig.Plug().Start();
    rig.Run(100); // note 60 sounds
    rig.ClearEvents();
    rig.Plug().AllNotesOff();
    const std::vector<MidiEvent> events = rig.Events();
    ASSERT_EQ(events.size(), 129u);
    EXPECT_EQ(events[0].mMsg.mStatus, 0xB0 | (channel - 1));
    EXPECT_EQ(events[0].mMsg.mData1, 123);
    EXPECT_EQ(events[0].mMsg.mData2, 0);
    for (int note = 0; note < 128; ++note)
    {
      const IMidiMsg& msg = events[static_cast<size_t>(note) + 1].mMsg;
      EXPECT_EQ(msg.mStatus, 0x80 | (channel - 1));
      EXPECT_EQ(msg.mData1, note);
      EXPECT_EQ(msg.mData2, 0);
    }
    for (const MidiEvent& event : events)
      EXPECT_EQ(event.mMsg.mOffset, 0);

    // The note's gate no longer runs: nothing more until the next step.
    rig.ClearEvents();
    // Together with the first 100 samples, this stays below 5512, the start of step 1.
    rig.Run(5000);
    EXPECT_TRUE(rig.Events().empty());
  }
}

// 960 BPM at division 19 gives steps of about 172.27 samples, so 21950 samples reach step 127,
// which starts near 21878. All eight banks are enabled, so steps 0..127 play in turn, and Control
// A sends controller 7 with each step's value.
TEST(StepNotes, ControlValuesGoOutAtOffsetZeroWithTheStepValueUnchanged)
{
  SequencerRig rig(44100.0, 512);
  rig.Set(kTempo, 960.0);
  rig.Set(kDivision, 19.0);
  rig.Set(kControlA, kFirstControllerTarget + 7);
  rig.Set(kControlB, kNoControlTarget);
  for (int step = 0; step < 128; ++step)
    rig.SetStep(kStepControlA, step, step);
  for (int bank = 0; bank < 8; ++bank)
    rig.Set(kBankEnable + bank, 1.0);
  rig.SetStep(kStepMute, 5, 1.0);
  rig.Plug().Start();
  rig.ClearEvents();
  rig.Run(21950); // steps 0..127 of about 172.27 samples

  std::vector<int> values;
  // Set by each control message and cleared by the next note-on, so a note-on with no control
  // value since the previous one fails.
  bool controlAwaitsItsNote = false;
  for (const MidiEvent& event : rig.Events())
  {
    if (event.Kind() == 0xB0)
    {
      ASSERT_EQ(event.mMsg.mData1, 7) << "Control B is off";
      values.push_back(event.mMsg.mData2);
      EXPECT_EQ(event.mMsg.mOffset, 0);
      controlAwaitsItsNote = true;
    }
    else if (event.IsNoteOn())
    {
      // The step's control value went out ahead of its note-on.
      EXPECT_TRUE(controlAwaitsItsNote) << event.mSample;
      controlAwaitsItsNote = false;
    }
  }
  std::vector<int> expected;
  for (int step = 0; step < 128; ++step)
    if (step != 5) // a muted step sends no control value either
      expected.push_back(step);
  EXPECT_EQ(values, expected);
}

// The expected gains fit left = sqrt((127 − v) / 127) and right = sqrt(v / 127): for 64,
// sqrt(63/127) ≈ 0.7043 and sqrt(64/127) ≈ 0.7099.
TEST(StepNotes, ControllerTenSetsThePanGains)
{
  struct Case
  {
    int mValue;
    double mLeft, mRight;
  };
  const Case cases[] = {{0, 1.0, 0.0}, {127, 0.0, 1.0}, {64, 0.7043, 0.7099}};
  for (const Case& c : cases)
  {
    SequencerRig rig;
    rig.Set(kControlA, kFirstControllerTarget + 10);
    rig.SetStep(kStepControlA, 0, c.mValue);
    rig.Plug().Start();
    EXPECT_DOUBLE_EQ(rig.Plug().GetPanGainL(), Gantrix::kCenterPanGain);
    rig.Run(10);
    EXPECT_NEAR(rig.Plug().GetPanGainL(), c.mLeft, 5e-5) << c.mValue;
    EXPECT_NEAR(rig.Plug().GetPanGainR(), c.mRight, 5e-5) << c.mValue;
    bool sent = false;
    for (const MidiEvent& event : rig.Events())
      sent = sent || (event.IsControl(10) && event.mMsg.mData2 == c.mValue);
    EXPECT_TRUE(sent);
  }
}

TEST(StepNotes, ASynthesizerTargetFollowsTheStepValue)
{
  SequencerRig rig;
  rig.Set(kControlB, kSynthVolume); // "S: Volume", 0..2
  rig.SetStep(kStepControlB, 0, 127);
  rig.SetStep(kStepControlB, 1, 0);
  rig.Plug().Start();
  rig.Run(10);
  // Step value 127 maps to the top of the target's 0..2 range and 0 to its bottom. The second run
  // passes sample 5512, where step 1 applies 0.
  EXPECT_DOUBLE_EQ(rig.Plug().GetParam(kSynthVolume)->Value(), 2.0);
  rig.Run(5600);
  EXPECT_DOUBLE_EQ(rig.Plug().GetParam(kSynthVolume)->Value(), 0.0);
  for (const MidiEvent& event : rig.Events())
    EXPECT_FALSE(event.Kind() == 0xB0 && event.mMsg.mData1 != 10 && event.mMsg.mData1 != 123);

  // Target 0 is "S: On/Off": the step value switches the synthesizer.
  rig.Set(kControlB, kSynthOnOff);
  rig.Set(kSynthOnOff, 0.0);
  rig.SetStep(kStepControlB, 2, 127);
  rig.Run(5600);
  EXPECT_TRUE(rig.Plug().GetParam(kSynthOnOff)->Bool());
}

TEST(StepNotes, EveryNoteOnGetsItsNoteOffAcrossStopRewindAndProgramLoads)
{
  // Ties, gate 0, repeated and changing pitches, swing, Loop off in Random (a stop in the
  // middle of a block), interrupted by every transport command.
  for (const int blockSize : {64, 512, 4096})
  {
    SequencerRig rig(44100.0, blockSize);
    rig.Set(kTempo, 480.0);
    rig.Set(kDivision, 18.0);
    rig.Set(kSwing, 70.0);
    for (int step = 0; step < 16; ++step)
    {
      // Every fourth step has gate 1.0 and ties, the others get 0.3, 0.6 or 0.9, and step 7 gets
      // 0. Pitches (step × 5) % 7 − 3 span −3..3, so neighbours both repeat and change notes.
      rig.SetStep(kStepGate, step, (step % 4 == 0) ? 1.0 : (step % 4) * 0.3);
      rig.SetStep(kStepPitch, step, (step * 5) % 7 - 3);
      rig.SetStep(kStepGate, 7, 0.0);
    }
    for (int round = 0; round < 4; ++round)
    {
      // The round number is used as the mode, so four modes are cycled while each transport
      // command cuts in at a different sample.
      rig.Set(kMode, round);
      rig.Plug().Start();
      rig.Run(3001 + round * 777);
      rig.Plug().Rewind();
      rig.Run(1234);
      rig.Plug().RestorePreset(round + 1); // an empty program: the live values stay
      rig.Run(999);
      rig.Plug().Start();
      rig.Run(2500);
      rig.Plug().Stop();
      rig.Run(500);
    }
    // With Loop off in Random, each Start plays and then stops on its own, so 20 starts add many
    // short runs that end mid-block.
    rig.Set(kMode, kModeRandom);
    rig.Set(kLoop, 0.0);
    for (int start = 0; start < 20; ++start)
    {
      rig.Plug().Start();
      rig.Run(1000);
    }
    EXPECT_FALSE(rig.Plug().IsPlaying());
    EXPECT_GT(rig.NoteOnSamples().size(), 50u);
    EXPECT_TRUE(rig.UnendedNotes().empty()) << "block size " << blockSize;
  }
}
