#include <gtest/gtest.h>

#include <cmath>

#include "support/SequencerRig.h"

namespace {

constexpr uint8_t kControl = 0xB0;

// What a controller moved after learning does, driven as a user would: arm, then the
// controller and the target in either order.
class MidiLearn : public testing::Test
{
protected:
  Gantrix& Plug() { return mRig.Plug(); }
  void Controller(int controller, int value = 64) { mRig.Receive(kControl, static_cast<uint8_t>(controller), static_cast<uint8_t>(value)); }
  // A control moved in the editor: its parameter change reaches the learn hook.
  void Touch(int paramIdx) { Plug().SetParameterFromGUI(paramIdx, Plug().GetParam(paramIdx)->GetNormalized()); }
  void RunTick() { mRig.Run(44); }

  SequencerRig mRig;
};

} // namespace

TEST_F(MidiLearn, EitherOrderBindsOneControllerPerTarget)
{
  Plug().SetMidiLearn(true);
  Controller(7);
  Touch(kTempo);
  EXPECT_EQ(Plug().GetLearnTarget(7), kTempo);
  EXPECT_FALSE(Plug().IsMidiLearnActive());

  Plug().SetMidiLearn(true);
  Plug().LearnTarget(kTagShowBank - 3);
  Controller(20);
  EXPECT_EQ(Plug().GetLearnTarget(20), -2094 - 3);

  // The same target learned on another controller leaves the first.
  Plug().SetMidiLearn(true);
  Controller(5);
  Touch(kTempo);
  EXPECT_EQ(Plug().GetLearnTarget(5), kTempo);
  EXPECT_EQ(Plug().GetLearnTarget(7), -1);

  // A controller learned anew for another target is overwritten.
  Plug().SetMidiLearn(true);
  Controller(5);
  Touch(kSwing);
  EXPECT_EQ(Plug().GetLearnTarget(5), kSwing);
}

TEST_F(MidiLearn, WhileArmedControllersAreUsedUpAndTouchedStepsStillChange)
{
  Plug().SetMidiLearn(true);
  Plug().SetParameterFromGUI(kStepVelocity + 3, 0.0);
  EXPECT_EQ(Plug().GetParam(kStepVelocity + 3)->Value(), 0.0);
  Controller(11, 127);
  RunTick();
  EXPECT_EQ(Plug().GetLearnTarget(11), kStepVelocity + 3);
  EXPECT_EQ(Plug().GetParam(kStepVelocity + 3)->Value(), 0.0); // the learning controller set nothing
}

TEST_F(MidiLearn, UnlearnByControllerOrByTarget)
{
  Plug().SetMidiLearn(true);
  Controller(7);
  Touch(kTempo);
  Plug().SetMidiLearn(true);
  Controller(8);
  Touch(kSwing);

  Plug().SetMidiUnlearn(true);
  Controller(7);
  EXPECT_EQ(Plug().GetLearnTarget(7), -1);
  EXPECT_FALSE(Plug().IsMidiLearnActive());

  Plug().SetMidiUnlearn(true);
  Touch(kSwing);
  EXPECT_EQ(Plug().GetLearnTarget(8), -1);
}

TEST_F(MidiLearn, LearnedControllersDriveParametersAndCommands)
{
  const struct
  {
    int controller;
    int target;
  } bindings[] = {{1, kSwing}, {2, kTagShowBank - 4}, {3, -kTagPlay}, {4, -kTagRewind}, {5, -kTagRecord}, {6, -(kTagMode - 4)}};
  for (const auto& b : bindings)
  {
    Plug().SetMidiLearn(true);
    Controller(b.controller);
    Plug().LearnTarget(b.target);
  }

  Controller(1, 127);
  RunTick();
  EXPECT_EQ(Plug().GetParam(kSwing)->Value(), 75.0);

  Controller(2, 63);
  RunTick();
  EXPECT_EQ(Plug().GetShownBank(), 0);
  Controller(2, 64);
  RunTick();
  EXPECT_EQ(Plug().GetShownBank(), 4);

  Controller(6, 127);
  RunTick();
  EXPECT_EQ(Plug().GetParam(kMode)->Value(), 4.0);

  Controller(3, 127);
  RunTick();
  EXPECT_TRUE(Plug().IsPlaying());
  Controller(3, 0);
  RunTick();
  EXPECT_FALSE(Plug().IsPlaying());

  Controller(5, 127);
  RunTick();
  EXPECT_TRUE(Plug().IsRecording());
  Controller(5, 0);
  RunTick();
  EXPECT_FALSE(Plug().IsRecording());
}

TEST_F(MidiLearn, AControllerValueThatTheParameterHoldsSetsNothing)
{
  Plug().SetMidiLearn(true);
  Controller(1);
  Plug().LearnTarget(kTempo);

  // A tempo between whole values whose normalised value is exactly what controller value 64
  // sends: setting it again would round it to a whole tempo.
  IParam* tempo = Plug().GetParam(kTempo);
  tempo->Set(tempo->GetNonNormalized(64 / 127.0));
  ASSERT_EQ(tempo->GetNormalized(), 64 / 127.0);
  const double between = tempo->Value();
  ASSERT_NE(between, std::floor(between));

  Controller(1, 64);
  RunTick();
  EXPECT_EQ(tempo->Value(), between);
  Controller(1, 65);
  RunTick();
  EXPECT_EQ(tempo->Value(), std::floor(tempo->Value()));
}
