// Which step plays next: the five modes with and without Loop, skipped and muted steps,
// chained banks, changes while playing, and the transport commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "support/SequencerRig.h"

namespace {

using Steps = std::vector<int>;

// 960 BPM, "1/64": steps of about 172 samples, so long passes run quickly.
void MakeFast(SequencerRig& rig)
{
  rig.Set(kTempo, 960.0);
  rig.Set(kDivision, 19.0);
  rig.TagSteps();
}

Steps Concat(std::initializer_list<Steps> parts)
{
  Steps all;
  for (const Steps& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

Steps Range(int first, int last) // inclusive, either direction
{
  Steps steps;
  for (int step = first;; step += first <= last ? 1 : -1)
  {
    steps.push_back(step);
    if (step == last)
      break;
  }
  return steps;
}

Steps Without(Steps steps, int step)
{
  steps.erase(std::remove(steps.begin(), steps.end(), step), steps.end());
  return steps;
}

struct OrderCase
{
  EMode mMode;
  bool mLoop;
  Steps mExpected; // with Loop off: everything until playback stops
};

} // namespace

TEST(StepOrder, EachModePlaysItsOrderAndStopsWhereLoopOffEnds)
{
  // No bank enabled: the shown bank (0) plays; step 5 is skipped.
  const Steps up = Without(Range(0, 15), 5);
  const Steps down = Without(Range(15, 0), 5);
  const OrderCase cases[] = {
    {kModeForward, true, Concat({up, up, up})},
    {kModeForward, false, up},
    {kModeReverse, true, Concat({down, down, down})},
    {kModeReverse, false, down},
    {kModeForwardReverse, true, Concat({up, down, up})},
    {kModeForwardReverse, false, Concat({up, down})},
    {kModeReverseForward, true, Concat({down, up, down})},
    {kModeReverseForward, false, Concat({down, up})},
  };
  for (const OrderCase& order : cases)
  {
    SequencerRig rig;
    MakeFast(rig);
    rig.Set(kMode, order.mMode);
    rig.Set(kLoop, order.mLoop ? 1.0 : 0.0);
    rig.SetStep(kStepSkip, 5, 1.0);
    rig.Plug().Start();
    if (order.mLoop)
    {
      rig.RunSteps(static_cast<int>(order.mExpected.size()));
      EXPECT_EQ(rig.PlayedSteps(), order.mExpected) << "mode " << order.mMode;
      EXPECT_TRUE(rig.Plug().IsPlaying());
    }
    else
    {
      rig.Run(200000);
      EXPECT_EQ(rig.PlayedSteps(), order.mExpected) << "mode " << order.mMode;
      EXPECT_FALSE(rig.Plug().IsPlaying()) << "mode " << order.mMode;
    }
  }
}

TEST(StepOrder, PingPongOverAllStepsPlaysEachTurnTwice)
{
  SequencerRig rig;
  MakeFast(rig);
  for (int bank = 0; bank < kNumBanks; ++bank)
    rig.Set(kBankEnable + bank, 1.0);
  rig.Set(kMode, kModeForwardReverse);
  const Steps expected = Concat({Range(0, 255), Range(255, 0), Range(0, 1)});
  rig.Plug().Start();
  rig.RunSteps(static_cast<int>(expected.size()));
  EXPECT_EQ(rig.PlayedSteps(), expected);

  SequencerRig reverse;
  MakeFast(reverse);
  for (int bank = 0; bank < kNumBanks; ++bank)
    reverse.Set(kBankEnable + bank, 1.0);
  reverse.Set(kMode, kModeReverseForward);
  reverse.Set(kLoop, 0.0);
  reverse.Plug().Start();
  reverse.Run(400000);
  EXPECT_EQ(reverse.PlayedSteps(), Concat({Range(255, 0), Range(0, 255)}));
  EXPECT_FALSE(reverse.Plug().IsPlaying());
}

TEST(StepOrder, LoopOffStopsOneBoundaryAfterTheEndAndKeepsTheLastStep)
{
  SequencerRig rig;
  MakeFast(rig);
  rig.Set(kLoop, 0.0);
  rig.Set(kBankEnable + 0, 1.0);
  rig.Plug().Start();
  rig.ClearEvents();
  rig.Run(200000);
  const std::vector<long long> ons = rig.NoteOnSamples();
  ASSERT_EQ(ons.size(), 16u);
  // The boundary after step 15 plays nothing; the one after it stops (all notes off).
  long long stoppedAt = -1;
  for (const MidiEvent& event : rig.Events())
    if (event.IsControl(123))
      stoppedAt = event.mSample;
  const long long step = ons[1] - ons[0];
  EXPECT_NEAR(static_cast<double>(stoppedAt - ons[15]), 2.0 * static_cast<double>(step), 1.0);
  EXPECT_EQ(rig.Plug().GetCurrentStep(), 15);
}

TEST(StepOrder, ChainedBanksPlayInTurnAndAMutedStepKeepsItsTime)
{
  SequencerRig rig;
  MakeFast(rig);
  rig.Set(kBankEnable + 1, 1.0);
  rig.Set(kBankEnable + 3, 1.0);
  rig.SetStep(kStepMute, 20, 1.0);
  rig.SetStep(kStepSkip, 50, 1.0);
  rig.Plug().Start();
  rig.ClearEvents();
  const Steps expected = Concat({Without(Range(16, 31), 20), Without(Range(48, 63), 50), Range(16, 17)});
  rig.RunSteps(static_cast<int>(expected.size()));
  EXPECT_EQ(rig.PlayedSteps(), expected);

  // The muted step takes its time silently: the gap around it is two steps.
  const std::vector<long long> ons = rig.NoteOnSamples();
  const long long step = ons[1] - ons[0];
  EXPECT_NEAR(static_cast<double>(ons[4] - ons[3]), 2.0 * static_cast<double>(step), 1.0); // 19 -> 21
  EXPECT_NEAR(static_cast<double>(ons[5] - ons[4]), static_cast<double>(step), 1.0);
}

TEST(StepOrder, ChangesWhilePlayingTakeEffectAtTheNextBankCrossing)
{
  SequencerRig rig;
  MakeFast(rig);
  rig.Set(kBankEnable + 0, 1.0);
  rig.Set(kBankEnable + 1, 1.0);
  rig.Plug().Start();
  rig.RunSteps(3); // steps 0, 1, 2
  rig.SetStep(kStepSkip, 10, 1.0);
  rig.SetStep(kStepSkip, 20, 1.0);
  rig.RunSteps(28 + 15);
  // Step 10 still plays in this pass; step 20 lies beyond the crossing, and the crossing
  // back into bank 0 picks up step 10.
  EXPECT_EQ(rig.PlayedSteps(), Concat({Without(Range(0, 31), 20), Without(Range(0, 15), 10)}));
}

TEST(StepOrder, WithNoBankEnabledTheShownBankPlays)
{
  SequencerRig rig;
  MakeFast(rig);
  rig.Plug().Start();
  rig.RunSteps(4);
  rig.Plug().ShowBank(2);
  rig.RunSteps(20);
  EXPECT_EQ(rig.PlayedSteps(), Concat({Range(0, 15), Range(32, 39)}));
}

TEST(StepOrder, RandomRepeatsPerInstanceAndEndsAfterOneStepWithLoopOff)
{
  SequencerRig first, second;
  for (SequencerRig* rig : {&first, &second})
  {
    MakeFast(*rig);
    rig->Set(kMode, kModeRandom);
    rig->Plug().Start();
    rig->RunSteps(300);
  }
  const Steps played = first.PlayedSteps();
  EXPECT_EQ(played, second.PlayedSteps());
  EXPECT_TRUE(std::all_of(played.begin(), played.end(), [](int step) { return step >= 0 && step < 16; }));
  for (int step = 0; step < 16; ++step)
    EXPECT_NE(std::find(played.begin(), played.end(), step), played.end()) << step;

  SequencerRig once;
  MakeFast(once);
  once.Set(kMode, kModeRandom);
  once.Set(kLoop, 0.0);
  for (int start = 0; start < 3; ++start)
  {
    once.Plug().Start();
    once.Run(5000);
    EXPECT_FALSE(once.Plug().IsPlaying());
    EXPECT_EQ(once.PlayedSteps().size(), static_cast<size_t>(start + 1));
  }
}

TEST(StepOrder, RandomWithOneActiveStepPlaysItEveryTime)
{
  SequencerRig rig;
  MakeFast(rig);
  rig.Set(kMode, kModeRandom);
  for (int step = 0; step < 16; ++step)
    rig.SetStep(kStepSkip, step, step == 7 ? 0.0 : 1.0);
  rig.Plug().Start();
  rig.RunSteps(50);
  EXPECT_EQ(rig.PlayedSteps(), Steps(50, 7));
}

TEST(StepOrder, RandomDrawsReachEveryStep)
{
  RandomSteps random;
  bool seen[kNumSteps] = {};
  int draws = 0;
  for (int unseen = kNumSteps; unseen > 0 && draws < 100000; ++draws)
  {
    const int draw = random.Next();
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, 32767);
    if (!seen[draw % kNumSteps])
    {
      seen[draw % kNumSteps] = true;
      --unseen;
    }
  }
  EXPECT_LT(draws, 100000);
}

TEST(StepOrder, StartWithoutResetContinuesAfterTheLastStep)
{
  SequencerRig rig;
  MakeFast(rig);
  rig.Set(kResetOnPlay, 0.0);
  rig.Plug().Start(); // the reset's hold flag: step 0 itself plays first
  rig.RunSteps(5);
  rig.Plug().Stop();
  rig.Run(3000);
  rig.Plug().Start();
  rig.RunSteps(2);
  EXPECT_EQ(rig.PlayedSteps(), Range(0, 6));

  // A program load sets the current step to 0: playback goes on with the next active step.
  rig.Plug().Stop();
  rig.Plug().RestorePreset(1);
  EXPECT_EQ(rig.Plug().GetCurrentStep(), 0);
  EXPECT_FALSE(rig.Plug().IsPlaying());
  rig.Plug().Start();
  rig.RunSteps(2);
  EXPECT_EQ(rig.PlayedSteps(), Concat({Range(0, 6), Range(1, 2)}));
}

TEST(StepOrder, AProgramLoadWhilePlayingRestartsAtTheFirstStep)
{
  SequencerRig rig;
  MakeFast(rig);
  rig.Plug().Start();
  rig.RunSteps(6);
  rig.Plug().RestorePreset(1);
  EXPECT_TRUE(rig.Plug().IsPlaying());
  rig.RunSteps(3);
  // An empty program keeps the live steps, so their tags still tell them apart.
  EXPECT_EQ(rig.PlayedSteps(), Concat({Range(0, 5), Range(0, 2)}));
}

TEST(StepOrder, AStepBecomingActiveAfterARewindThatFoundNoneIsPlayedNotStepMinusOne)
{
  SequencerRig rig;
  MakeFast(rig);
  for (int step = 0; step < 16; ++step)
    rig.SetStep(kStepSkip, step, 1.0);
  rig.Plug().Start();
  rig.Run(2000);
  EXPECT_TRUE(rig.PlayedSteps().empty());
  EXPECT_TRUE(rig.NoteOnSamples().empty());
  rig.SetStep(kStepSkip, 4, 0.0);
  rig.RunSteps(3);
  EXPECT_EQ(rig.PlayedSteps(), (Steps{4, 4, 4}));
}

TEST(StepOrder, SwitchingEverythingOffWhilePlayingNeverHangs)
{
  SequencerRig rig;
  MakeFast(rig);
  rig.Set(kBankEnable + 0, 1.0);
  rig.Set(kBankEnable + 1, 1.0);
  rig.Plug().Start();
  rig.RunSteps(2);
  // Bank 1 off and every step of bank 0 skipped: the map still shows bank 0 until the
  // crossing, where the search finds nothing left to play.
  rig.Set(kBankEnable + 1, 0.0);
  for (int step = 0; step < 16; ++step)
    rig.SetStep(kStepSkip, step, 1.0);
  rig.Run(20000);
  EXPECT_TRUE(rig.Plug().IsPlaying());
  EXPECT_EQ(rig.PlayedSteps(), Range(0, 15));

  rig.SetStep(kStepSkip, 3, 0.0);
  rig.RunSteps(2);
  EXPECT_EQ(rig.PlayedSteps().back(), 3);
}
