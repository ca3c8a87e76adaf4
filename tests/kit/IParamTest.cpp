#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kit/plug/IParam.h"

namespace {

std::string Text(const IParam& param, double value)
{
  char text[64];
  param.GetDisplayForHost(value, false, text);
  return text;
}

} // namespace

TEST(IParam, InitDoubleWithAnEmptyRangeMakesRoomForOneStep)
{
  IParam param;
  param.InitDouble("x", 0.0, 0.0, 0.0, 1.0);
  EXPECT_EQ(param.GetMax(), 1.0);
}

TEST(IParam, PrecisionFollowsTheStep)
{
  const struct
  {
    double step;
    int precision;
  } cases[] = {{1.0, 0}, {0.01, 2}, {0.001, 3}, {0.5, 1}, {1e-9, 6}};
  for (const auto& c : cases)
  {
    IParam param;
    param.InitDouble("x", 0.0, 0.0, 10.0, c.step);
    EXPECT_EQ(param.GetDisplayPrecision(), c.precision) << c.step;
  }
}

TEST(IParam, BoolIsAnEnumOfOffAndOnThatKeepsItsKind)
{
  IParam param;
  param.InitBool("Skip", false);
  EXPECT_EQ(param.Type(), IParam::kTypeBool);
  EXPECT_EQ(param.GetMin(), 0.0);
  EXPECT_EQ(param.GetMax(), 1.0);
  EXPECT_EQ(param.GetStep(), 1.0);
  param.Set(1.0);
  char text[64];
  param.GetDisplayForHost(text);
  EXPECT_STREQ(text, "on");
  EXPECT_STREQ(param.GetLabelForHost(), "");

  int value = -1;
  EXPECT_FALSE(param.MapDisplayText("On", &value));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(param.MapDisplayText("on", &value));
  EXPECT_EQ(value, 1);
}

TEST(IParam, SetNormalizedRoundsWholeKindsOnly)
{
  IParam tempo;
  tempo.InitInt("Tempo", 120, 1, 960);
  tempo.SetNormalized(0.5);
  EXPECT_EQ(tempo.Value(), 481.0);

  IParam swing;
  swing.InitDouble("Swing", 50.0, 25.0, 75.0, 1.0, "%");
  swing.SetNormalized(0.123);
  EXPECT_DOUBLE_EQ(swing.Value(), 31.15);
  EXPECT_EQ(Text(swing, swing.Value()), "31");

  IParam offGrid;
  offGrid.InitInt("x", 0, 0, 10);
  offGrid.InitDouble("x", 0.0, 0.0, 1.05, 0.1); // the kind stays Int
  offGrid.SetNormalized(1.0);
  EXPECT_EQ(offGrid.Value(), 1.05);

  IParam below;
  below.InitDouble("x", 0.0, 0.0, 1.0, 0.01);
  below.SetNormalized(-0.1);
  EXPECT_LT(below.Value(), 0.0);

  below.SetNormalized(NAN);
  EXPECT_EQ(below.Value(), 1.0);
}

TEST(IParam, SetClampsAndRejectsValuesThatAreNotNumbers)
{
  IParam channel;
  channel.InitInt("MIDI Channel", 1, 1, 16);
  channel.Set(200.0);
  EXPECT_EQ(channel.Value(), 16.0);
  channel.Set(-3.0);
  EXPECT_EQ(channel.Value(), 1.0);
  channel.Set(5.0);
  channel.Set(NAN);
  EXPECT_EQ(channel.Value(), 5.0);
}

TEST(IParam, ShapeMapsTheNormalisedScale)
{
  IParam low;
  low.InitDouble("x", 0.0, 0.0, 256.0, 0.001, "", "", 4.0);
  low.SetNormalized(0.25);
  EXPECT_DOUBLE_EQ(low.Value(), 1.0);
  low.SetShape(0.0);
  EXPECT_EQ(low.GetShape(), 4.0);
  EXPECT_DOUBLE_EQ(low.GetNormalized(), 0.25);
  EXPECT_DOUBLE_EQ(low.GetNormalized(-5.0), 0.0);
}

TEST(IParam, TextsFollowPrecisionNegationAndDisplayTexts)
{
  IParam whole;
  whole.InitDouble("x", 0.0, -10.0, 10.0, 1.0);
  EXPECT_EQ(Text(whole, -0.5), "0");

  IParam negated;
  negated.InitDouble("x", 0.0, -10.0, 10.0, 0.01);
  negated.SetNegateDisplay(true);
  EXPECT_EQ(Text(negated, 2.0), "-2.00");

  IParam withTexts;
  withTexts.InitEnum("Mode", 0, 3);
  withTexts.SetDisplayText(1, "one");
  withTexts.SetDisplayText(1, "second one");
  EXPECT_EQ(Text(withTexts, 1.0), "one");
  EXPECT_EQ(Text(withTexts, 2.0), "2");
  EXPECT_STREQ(withTexts.GetDisplayText(7), "");
  int value = 0;
  EXPECT_STREQ(withTexts.GetDisplayTextAtIdx(1, &value), "second one");
  EXPECT_EQ(value, 1);

  IParam withFunc;
  withFunc.InitEnum("x", 0, 2);
  withFunc.SetDisplayText(0, "zero");
  withFunc.SetDisplayFunc([](double, char* out) { std::strcpy(out, "func"); });
  EXPECT_EQ(Text(withFunc, 0.0), "func");
}

TEST(IParam, LongTextsAreCutTo31Characters)
{
  IParam param;
  param.InitDouble("A name that is far longer than thirty-one characters", 0.0, 0.0, 1.0, 0.1);
  EXPECT_EQ(std::string(param.GetNameForHost()).size(), 31u);
}
