// "Sync": the clock follows the host's tempo, position and transport. The stand-alone kit
// never fills the host time record, so these tests write it before each block the way a
// host's transport would move; the VST2 host tests drive the same path end to end.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/GateNotes.h"

namespace {

class HostTransport
{
public:
  explicit HostTransport(SequencerRig& rig) : mRig(rig) { rig.Set(kSync, 1.0); }

  double mTempo = 120.0;
  double mPPQ = 0.0;
  bool mRunning = true;
  double mRate = 44100.0;

  // Runs blocks; the host's position moves on at its tempo (120 BPM where that is unusable).
  void Play(int blocks, int frames = 512)
  {
    for (int block = 0; block < blocks; ++block)
    {
      ITimeInfo* time = mRig.Plug().GetTimeInfo();
      time->mTempo = mTempo;
      time->mPPQPos = mPPQ;
      time->mSamplePos = mSamplePos;
      time->mTransportIsRunning = mRunning;
      const double tempo = std::isfinite(mTempo) && mTempo >= 1.0 && mTempo <= 1000.0 ? mTempo : 120.0;
      const double samplesPerBeat = 60.0 / tempo * mRate;
      if (mRunning)
        ExpectGridLines(mPPQ, mPPQ + frames / samplesPerBeat, samplesPerBeat, frames);
      mRig.Run(frames, frames);
      if (mRunning)
      {
        mPPQ += frames / samplesPerBeat;
        mSamplePos += frames;
      }
      mBlockStart += frames;
    }
  }

  // Where the steps of "1/16" (a grid line every quarter of a quarter note) fall in the
  // blocks played: the first sample whose clock position reaches the line.
  const std::vector<long long>& GridLines() const { return mGridLines; }

private:
  void ExpectGridLines(double start, double end, double samplesPerBeat, int frames)
  {
    for (double line = std::ceil(start * 4.0) / 4.0; line < end; line += 0.25)
    {
      const double sample = std::max(0.0, std::ceil((line - start) * samplesPerBeat - 1.0));
      if (sample < frames)
        mGridLines.push_back(mBlockStart + static_cast<long long>(sample));
    }
  }

  SequencerRig& mRig;
  double mSamplePos = 0.0;
  long long mBlockStart = 0;
  std::vector<long long> mGridLines;
};

void ExpectOnTheGrid(SequencerRig& rig, const HostTransport& host)
{
  const std::vector<long long> ons = rig.NoteOnSamples();
  const std::vector<long long>& lines = host.GridLines();
  ASSERT_EQ(ons.size(), lines.size());
  for (size_t i = 0; i < ons.size(); ++i)
    EXPECT_NEAR(static_cast<double>(ons[i]), static_cast<double>(lines[i]), 1.0) << i;
}

bool SentAllNotesOffAt(SequencerRig& rig, long long sample)
{
  for (const MidiEvent& event : rig.Events())
    if (event.IsControl(123) && event.mSample == sample)
      return true;
  return false;
}

} // namespace

TEST(HostFollow, TheHostTransportStartsAndStopsPlaybackAtItsTempo)
{
  SequencerRig rig;
  HostTransport host(rig);
  host.mTempo = 128.0; // steps of 5167.97 samples
  host.Play(40);
  EXPECT_TRUE(rig.Plug().IsPlaying());
  EXPECT_DOUBLE_EQ(rig.Plug().GetTempo(), 128.0);
  EXPECT_EQ(rig.NoteOnSamples(), (std::vector<long long>{0, 5167, 10335, 15503}));

  host.mRunning = false;
  host.Play(1);
  EXPECT_FALSE(rig.Plug().IsPlaying());
  EXPECT_TRUE(SentAllNotesOffAt(rig, 40 * 512));
}

TEST(HostFollow, AStartInTheSecondHalfOfAGridCellFiresAtOnceAndLastsPastTheNextLine)
{
  SequencerRig rig;
  HostTransport host(rig);
  host.mPPQ = 5.0 / 24.0; // 0.2083 quarter notes, in the second half of the first cell
  host.Play(20);
  const std::vector<long long> ons = rig.NoteOnSamples();
  ASSERT_GE(ons.size(), 2u);
  EXPECT_EQ(ons[0], 0);
  // The first step ends one step after the next grid line, at 0.5 quarter notes.
  EXPECT_EQ(ons[1], 6431);
}

TEST(HostFollow, AHostLoopRewindsToTheFirstStep)
{
  SequencerRig rig;
  rig.TagSteps();
  HostTransport host(rig);
  host.Play(40); // 20480 samples: steps 0..3
  host.mPPQ = 0.0;
  host.Play(1);
  EXPECT_TRUE(SentAllNotesOffAt(rig, 40 * 512));
  EXPECT_EQ(rig.PlayedSteps(), (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_EQ(rig.NoteOnSamples().back(), 40 * 512);
}

TEST(HostFollow, UnusableHostTempoOrPositionNeverStallsTheAudioThread)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case
  {
    double mTempo;
    double mUsedTempo;
  };
  const Case tempos[] = {{0.0, 120.0},  {-120.0, 120.0},  {nan, 120.0},     {-inf, 120.0},
                         {inf, 10000.0}, {1e300, 10000.0}, {0.0004, 120.0}, {0.0006, 0.001}};
  for (const Case& c : tempos)
  {
    SequencerRig rig;
    HostTransport host(rig);
    host.mTempo = c.mTempo;
    host.Play(100);
    EXPECT_DOUBLE_EQ(rig.Plug().GetTempo(), c.mUsedTempo) << c.mTempo;
    EXPECT_TRUE(rig.Plug().IsPlaying());
    if (c.mUsedTempo >= 120.0)
    {
      EXPECT_GE(rig.NoteOnSamples().size(), 9u) << c.mTempo;
    }
  }
  // A position that is not a number or too far out to count samples fires nothing; the
  // first usable position brings the steps back.
  for (const double position : {nan, inf, -inf, 1e300, -1e300})
  {
    SequencerRig rig;
    HostTransport host(rig);
    host.mPPQ = position;
    host.Play(20);
    EXPECT_TRUE(rig.NoteOnSamples().empty()) << position;
    host.mPPQ = 0.0;
    host.Play(20);
    ASSERT_FALSE(rig.NoteOnSamples().empty()) << position;
    EXPECT_GE(rig.NoteOnSamples().front(), 20 * 512) << position;
    EXPECT_LE(rig.NoteOnSamples().front(), 21 * 512) << position;
  }
}

TEST(HostFollow, AFarJumpForwardIsCaughtUpAtOnce)
{
  SequencerRig rig;
  HostTransport host(rig);
  host.Play(10);
  rig.ClearEvents();
  // A billion quarter notes further: catching up pair by pair would take two billion turns
  // on the audio thread.
  host.mPPQ += 1e9;
  host.Play(60);
  const std::vector<long long> ons = rig.NoteOnSamples();
  ASSERT_GE(ons.size(), 4u);
  EXPECT_EQ(ons[0], 10 * 512); // one step at the jump, however many boundaries it passed
  for (size_t i = 2; i < ons.size(); ++i)
    EXPECT_NEAR(static_cast<double>(ons[i] - ons[i - 1]), 5512.5, 1.0) << i;
}

TEST(HostFollow, UnderATempoRampStepsFireOnlyAtTheirGridLines)
{
  SequencerRig rig;
  HostTransport host(rig);
  constexpr int kBlocks = 300;
  for (int block = 0; block < kBlocks; ++block)
  {
    host.mTempo = 120.0 + 80.0 * block / kBlocks; // a change every block
    host.Play(1);
  }
  EXPECT_GT(host.GridLines().size(), 30u);
  ExpectOnTheGrid(rig, host);
}

TEST(HostFollow, AResetWhileTheHostPlaysKeepsTheStepsOnItsGrid)
{
  SequencerRig rig;
  HostTransport host(rig);
  host.mTempo = 128.0;
  host.Play(60);
  // A new block size, then a new sample rate, each announced with a reset.
  rig.Plug().SetBlockSize(256);
  rig.Plug().ResetUnderLock();
  host.Play(120, 256);
  rig.Plug().SetSampleRate(48000.0);
  rig.Plug().ResetUnderLock();
  host.mRate = 48000.0;
  host.Play(60);
  EXPECT_GE(host.GridLines().size(), 18u);
  ExpectOnTheGrid(rig, host);
}

TEST(HostFollow, ANoteCutByTheNextStepEndsBeforeItsSuccessorBegins)
{
  // A jump forward brings the next boundary while the note still sounds.
  SequencerRig rig;
  for (int step = 0; step < 16; ++step)
    rig.SetStep(kStepGate, step, 0.9);
  HostTransport host(rig);
  host.Play(2);
  host.mPPQ = 0.26;
  host.Play(1);
  EXPECT_EQ(GateNotes(rig, 3),
            (std::vector<NoteEvent>{{0, 0x90, 60, 100}, {1024, 0x80, 60, 0}, {1024, 0x90, 60, 100}}));
}

TEST(HostFollow, AReplacedOverlapNoteGetsItsNoteOffFirst)
{
  SequencerRig rig;
  rig.SetStep(kStepGate, 0, 1.0); // a tie into step 1
  rig.SetStep(kStepPitch, 1, 2.0);
  rig.SetStep(kStepPitch, 2, 4.0);
  HostTransport host(rig);
  host.Play(11); // step 1 began at 5512 while the tie sounds on to 6063
  host.mPPQ = 0.51;
  host.Play(1); // step 2 at 5632
  host.Play(10);
  EXPECT_EQ(GateNotes(rig, 5), (std::vector<NoteEvent>{{0, 0x90, 60, 100},
                                                       {5512, 0x90, 62, 100},
                                                       {5632, 0x80, 62, 0},
                                                       {5632, 0x90, 64, 100},
                                                       {6063, 0x80, 60, 0}}));
  host.mRunning = false;
  host.Play(1);
  EXPECT_TRUE(rig.UnendedNotes().empty());
}

TEST(HostFollow, WithoutAHostSyncKeepsTheRecordsTempoAndTheEditorsTransport)
{
  // The stand-alone program never fills the host time record: 120 BPM, no position (-1).
  SequencerRig rig;
  rig.Set(kTempo, 90.0);
  rig.Set(kSync, 1.0);
  EXPECT_DOUBLE_EQ(rig.Plug().GetTempo(), 120.0);
  rig.Run(2048);
  EXPECT_FALSE(rig.Plug().IsPlaying());
  rig.Plug().Start();
  rig.Run(20000);
  EXPECT_EQ(rig.NoteOnSamples(), (std::vector<long long>{2048, 2048 + 5513, 2048 + 11025, 2048 + 16538}));
  rig.Plug().Stop();
  EXPECT_FALSE(rig.Plug().IsPlaying());
}
