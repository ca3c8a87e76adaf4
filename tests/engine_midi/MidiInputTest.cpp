#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/SequencerRig.h"

namespace {

constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kNoteOff = 0x80;
constexpr uint8_t kControl = 0xB0;
constexpr uint8_t kProgram = 0xC0;

// The messages of an all-notes-off: controller 123, then a note-off for each of the 128 notes.
bool HasAllNotesOff(const std::vector<MidiEvent>& events)
{
  return std::any_of(events.begin(), events.end(), [](const MidiEvent& e) { return e.IsControl(123); });
}

double PeakOf(const std::vector<double>& samples, size_t from, size_t to)
{
  double peak = 0.0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i)
    peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

} // namespace

TEST(MidiInput, NotePlayStartsAtTheTickTheOffsetRuleGives)
{
  // 44100 Hz: ticks of 44 samples. Offsets up to one tick are handled at the block's first
  // tick; later ones move to the nearest tick start (ties to the later one).
  const struct
  {
    int offset;
    long long firstStep;
  } cases[] = {{0, 0}, {30, 0}, {44, 44}, {50, 44}, {66, 88}, {460, 440}, {462, 484}, {500, 512}};
  for (const auto& c : cases)
  {
    SequencerRig rig;
    rig.Set(kNoteToPlay, 1);
    rig.Receive(kNoteOn, 60, 100, c.offset);
    rig.Run(1024);
    ASSERT_TRUE(rig.Plug().IsPlaying()) << c.offset;
    ASSERT_FALSE(rig.NoteOnSamples().empty()) << c.offset;
    EXPECT_EQ(rig.NoteOnSamples().front(), c.firstStep) << c.offset;
  }
}

TEST(MidiInput, NoteTransposeShiftsEveryStepByTheDistanceToThePivot)
{
  SequencerRig rig;
  rig.Set(kNoteToTranspose, 1);
  rig.Set(kPivotKey, 60);
  rig.SetStep(kStepPitch, 0, 2);
  rig.Plug().Start();
  rig.Receive(kNoteOn, 64, 100);
  rig.Run(100);
  std::vector<int> notes;
  for (const MidiEvent& e : rig.Events())
    if (e.IsNoteOn())
      notes.push_back(e.mMsg.mData1);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.front(), 66); // 64 + the step's pitch 2
}

TEST(MidiInput, NoteStopStopsWhenTheLastHeldKeyIsReleased)
{
  SequencerRig rig;
  rig.Set(kNoteToStop, 1);
  rig.Plug().Start();
  rig.Run(512);
  rig.Receive(kNoteOn, 60, 100);
  rig.Receive(kNoteOn, 62, 100);
  rig.Run(512);
  rig.Receive(kNoteOff, 60, 0);
  rig.Run(512);
  EXPECT_TRUE(rig.Plug().IsPlaying());
  rig.Receive(kNoteOn, 62, 0); // a note-on of velocity 0 is a release
  rig.Run(512);
  EXPECT_FALSE(rig.Plug().IsPlaying());
}

TEST(MidiInput, AShortTapStartsAndStopsLikeALongerPress)
{
  SequencerRig rig;
  rig.Set(kNoteToPlay, 1);
  rig.Set(kNoteToStop, 1);
  rig.Receive(kNoteOn, 60, 100, 0);
  rig.Receive(kNoteOff, 60, 0, 10);
  rig.Run(512);
  EXPECT_FALSE(rig.Plug().IsPlaying());
}

TEST(MidiInput, WithTheTransportIdleKeysPlayTheSynthesizer)
{
  SequencerRig rig;
  rig.KeepAudio();
  rig.Set(kSynthOnOff, 1);
  rig.Receive(kNoteOn, 60, 100);
  rig.Receive(kNoteOn, 64, 100);
  rig.Run(4410);
  EXPECT_GT(PeakOf(rig.Left(), 2000, 4410), 0.05);

  rig.Receive(kNoteOff, 60, 0); // one of two keys released: the voice goes on
  rig.Run(4410);
  EXPECT_GT(PeakOf(rig.Left(), 6000, 8820), 0.05);

  rig.Receive(kNoteOff, 64, 0);
  rig.Run(4410);
  EXPECT_EQ(PeakOf(rig.Left(), 10000, 13230), 0.0);
  // The keys never reach the MIDI output.
  EXPECT_TRUE(rig.NoteOnSamples().empty());
}

TEST(MidiInput, ATapShorterThanATickReleasesTheSynthesizer)
{
  SequencerRig rig;
  rig.KeepAudio();
  rig.Set(kSynthOnOff, 1);
  rig.Receive(kNoteOn, 60, 100, 0);
  rig.Receive(kNoteOff, 60, 0, 5);
  rig.Run(8820);
  EXPECT_EQ(PeakOf(rig.Left(), 4410, 8820), 0.0);
}

TEST(MidiInput, StepRecordingWritesTheShownBankAndStopsAfterSixteenNotes)
{
  SequencerRig rig;
  rig.Set(kPivotKey, 60);
  rig.Plug().ShowBank(2);
  rig.Plug().StartRecording();
  const struct
  {
    int note;
    int pitch;
    int octave;
  } notes[] = {{48, -12, 0}, {47, -1, -1}, {84, 12, 1}, {127, 7, 4}, {60, 0, 0}};
  int offset = 400; // recording takes every queued note-on at the first drain
  for (const auto& n : notes)
    rig.Receive(kNoteOn, static_cast<uint8_t>(n.note), 90, offset++);
  rig.Run(512);
  for (int i = 0; i < 5; ++i)
  {
    const int step = 32 + i;
    EXPECT_EQ(rig.Plug().GetParam(kStepPitch + step)->Value(), notes[i].pitch) << i;
    EXPECT_EQ(rig.Plug().GetParam(kStepOctave + step)->Value(), notes[i].octave) << i;
    EXPECT_EQ(rig.Plug().GetParam(kStepVelocity + step)->Value(), 90) << i;
  }
  // Each recorded note sounds as a preview on the output.
  EXPECT_EQ(rig.NoteOnSamples().size(), 5u);
  EXPECT_TRUE(rig.Plug().IsRecording());

  for (int i = 0; i < 11; ++i)
    rig.Receive(kNoteOn, 62, 80);
  rig.Run(512);
  EXPECT_FALSE(rig.Plug().IsRecording());
  EXPECT_EQ(rig.Plug().GetParam(kStepPitch + 47)->Value(), 2);
  EXPECT_EQ(rig.Plug().GetParam(kStepPitch + 48)->Value(), 0); // the next bank stays as it was
}

TEST(MidiInput, ChannelModeMessagesSilenceAtOnce)
{
  for (const uint8_t controller : {120, 123})
  {
    SequencerRig rig;
    rig.Plug().Start();
    rig.Run(512);
    rig.ClearEvents();
    rig.Receive(kControl, controller, 0);
    EXPECT_TRUE(HasAllNotesOff(rig.Events())) << int(controller);
  }
  SequencerRig rig;
  rig.Receive(kControl, 121, 0);
  EXPECT_FALSE(HasAllNotesOff(rig.Events()));
}

TEST(MidiInput, ProgramChangesSelectProgramsUnlessIgnored)
{
  SequencerRig rig;
  rig.Receive(kProgram, 5, 0);
  EXPECT_EQ(rig.Plug().GetCurrentPresetIdx(), 5);
  rig.Receive(kProgram, 70, 0);
  EXPECT_EQ(rig.Plug().GetCurrentPresetIdx(), 5);

  rig.Plug().SetIgnoreProgramChange(true);
  rig.Receive(kProgram, 9, 0);
  EXPECT_EQ(rig.Plug().GetCurrentPresetIdx(), 5);
}

TEST(MidiInput, MidiThruPassesOnWhatTheEngineDoesNotUse)
{
  SequencerRig rig;
  rig.Plug().SetMidiThru(true);
  rig.Receive(kNoteOn, 61, 99, 300);
  rig.Receive(0xE0, 0, 64, 20);            // pitch bend: not used
  rig.Receive(kControl, 7, 100, 10);       // not learned: passed on
  rig.Plug().SetMidiLearn(true);
  rig.Receive(kControl, 8, 10, 0);         // taken by learning: used up
  rig.Plug().LearnTarget(kTempo);
  rig.Receive(kControl, 8, 20, 0);         // learned: used up
  rig.Run(512);
  std::vector<std::pair<long long, int>> passed;
  for (const MidiEvent& e : rig.Events())
    passed.emplace_back(e.mSample, e.mMsg.mStatus);
  const std::vector<std::pair<long long, int>> expected = {{10, 0xB0}, {20, 0xE0}, {300, 0x90}};
  EXPECT_EQ(passed, expected);

  // Off again: nothing passes.
  rig.Plug().SetMidiThru(false);
  rig.ClearEvents();
  rig.Receive(kNoteOn, 61, 99);
  rig.Run(512);
  EXPECT_TRUE(rig.Events().empty());
}
