// The knob with its value text: frames, drag, wheel gearing of each kind of knob,
// double-click, the text under it, and the greyed-out and hidden states.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "editor/IMVKnobMultiControlText.h"
#include "editor/IMVTempoControl.h"
#include "support/EditorFixture.h"

namespace {

constexpr IMouseMod kNoMod;
constexpr IMouseMod kShift(false, false, true);
constexpr IMouseMod kCtrl(false, false, false, true);

// Knobs are attached at the spare spot by default; each looping case hides its knob afterwards, so
// the next knob attached at the same spot is the one that gets the wheel and clicks.
class KnobControlsTest : public EditorFixture
{
protected:
  IMVKnobMultiControlText* AttachKnob(int paramIdx, bool wheelByStep, int x = kSpareLeft, int y = kSpareTop)
  {
    // wheelByStep picks the wheel gearing; the wheel cases below set it per kind of knob.
    return Attach(new IMVKnobMultiControlText(&Plug(), x, y, paramIdx, *GetBitmap(kBitmapKnob), wheelByStep));
  }
  IMVTempoControl* AttachTempo(int x = kSpareLeft, int y = kSpareTop)
  {
    return Attach(new IMVTempoControl(&Plug(), mGraphics, x, y, kTempo, *GetBitmap(kBitmapKnobBig)));
  }
  // The plain value, as opposed to the control's normalized 0..1 value that GetValue gives.
  double Plain(int paramIdx) { return Plug().GetParam(paramIdx)->Value(); }
};

TEST_F(KnobControlsTest, FrameFollowsValueAndNeverLeavesTheStrip)
{
  struct Case
  {
    double mValue;
    int mFrame;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN and values outside 0..1 land on the first or last of 65 frames. The rest fit frame = 1 +
  // round(value * 64): 0.5 gives 33, 0.0078*64 = 0.499 stays on 1, and 0.0079*64 = 0.506 moves to
  // 2.
  const Case cases[] = {{0.0, 1},    {0.5, 33}, {1.0, 65},  {0.0078, 1}, {0.0079, 2},
                        {nan, 1},    {7.0, 65}, {-3.0, 1},  {1e300, 65}};

  IMVKnobMultiControlText* knob = AttachKnob(kStepVelocity, true, 500, 4);
  IMVTempoControl* tempo = AttachTempo(600, 4);
  for (const Case& c : cases)
  {
    // Both kinds of knob get every value, so they must share the same frame mapping.
    for (IControl* control : {static_cast<IControl*>(knob), static_cast<IControl*>(tempo)})
    {
      control->SetValueFromPlug(c.mValue);
      const std::vector<IDrawRecord> drawn = DrawnBy(control);
      // The first bitmap record is the knob frame; the text knob's other record is its text.
      const auto frame = std::find_if(drawn.begin(), drawn.end(),
                                      [](const IDrawRecord& r) { return r.mKind == IDrawRecord::kBitmap; });
      ASSERT_NE(frame, drawn.end());
      EXPECT_EQ(frame->mFrame, c.mFrame) << "value " << c.mValue;
    }
  }
  // The frame sits at the control's corner, the knob's size; the text band lies under it.
  const std::vector<IDrawRecord> drawn = DrawnBy(knob);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].mImageId, kBitmapKnob);
  // The frame is 32x32 at the corner; the text band starts one pixel below it, 4 pixels wider on
  // each side, and the control's box runs down to 52, 48 pixels in all.
  EXPECT_EQ(drawn[0].mRect, IRECT(500, 4, 532, 36));
  EXPECT_EQ(drawn[1].mKind, IDrawRecord::kText);
  EXPECT_EQ(drawn[1].mRect, IRECT(496, 37, 536, 47));
  EXPECT_EQ(knob->GetRECT(), IRECT(500, 4, 532, 52));
}

TEST_F(KnobControlsTest, DragSweepsTheRangeOverFourTimesTheKnobHeight)
{
  // A 48-pixel knob (32-pixel frame and the text band): 96 pixels up give half the range,
  // 192 pixels with Shift a tenth.
  IMVKnobMultiControlText* knob = AttachKnob(kSynthResonance, false, 500, 4);
  ASSERT_EQ(knob->GetRECT().H(), 48);
  ASSERT_DOUBLE_EQ(knob->GetValue(), 0.0);
  // 96 pixels up over 4 * 48 = 192 pixels of travel is half the range.
  mHeadless->Drag(510, 40, 510, 40 - 96);
  EXPECT_NEAR(knob->GetValue(), 0.5, 1e-12);
  EXPECT_NEAR(Plain(kSynthResonance), 0.5, 1e-12);
  mHeadless->Drag(510, 40, 510, 40 + 192, 4, IMouseMod(true, false, true));
  EXPECT_NEAR(Plain(kSynthResonance), 0.4, 1e-12);
}

TEST_F(KnobControlsTest, WheelMovesEachKindOfKnobByItsGearing)
{
  struct Case
  {
    const char* mKind;
    int mParamIdx;
    bool mWheelByStep;
    double mStart;
    int mNotches;
    IMouseMod mMod;
    double mExpected;
  };
  // Each case moves its own parameter index, so no start value carries over. Velocity moves 10 a
  // notch and 1 with Shift or Ctrl, and two notches take control A from 64 to 84. Velocity clamps
  // at both ends: 125+10 gives 127 and 3-10 gives 0. Pitch at -12 going down and octave at 4 with
  // Ctrl stay where they started.
  const Case cases[] = {
    {"pitch", kStepPitch, true, 0, 1, kNoMod, 1},
    {"pitch, shift", kStepPitch + 5, true, 0, 1, kShift, 1},
    {"pitch, down", kStepPitch + 6, true, -12, -1, kNoMod, -12},
    {"octave", kStepOctave, true, 0, -1, kNoMod, -1},
    {"octave, ctrl", kStepOctave + 1, true, 4, 1, kCtrl, 4},
    {"velocity", kStepVelocity, true, 100, 1, kNoMod, 110},
    {"velocity, shift", kStepVelocity + 1, true, 100, 1, kShift, 101},
    {"velocity, ctrl", kStepVelocity + 2, true, 100, -1, kCtrl, 99},
    {"velocity at the top", kStepVelocity + 3, true, 125, 1, kNoMod, 127},
    {"velocity at the bottom", kStepVelocity + 4, true, 3, -1, kNoMod, 0},
    {"control A", kStepControlA, true, 64, 2, kNoMod, 84},
    {"control B, shift", kStepControlB, true, 64, -1, kShift, 63},
    {"gate", kStepGate, false, 0.5, 1, kNoMod, 0.51},
    {"gate, shift", kStepGate + 1, false, 0.5, -1, kShift, 0.499},
    {"swing", kSwing, false, 50, 1, kNoMod, 50.5},
    {"resonance, ctrl", kSynthResonance, false, 0.2, 1, kCtrl, 0.201},
  };
  for (const Case& c : cases)
  {
    mRig.Set(c.mParamIdx, c.mStart);
    IMVKnobMultiControlText* knob = AttachKnob(c.mParamIdx, c.mWheelByStep);
    WheelOn(knob, c.mNotches, c.mMod);
    EXPECT_NEAR(Plain(c.mParamIdx), c.mExpected, 1e-9) << c.mKind;
    // The knob keeps exactly the value its parameter took, not a sum of steps beside it.
    EXPECT_EQ(knob->GetValue(), Plug().GetParam(c.mParamIdx)->GetNormalized()) << c.mKind;
    // A hidden knob ignores the wheel, as the last test checks, so it no longer catches the next
    // case's notches.
    knob->Hide(true);
  }

  // The tempo knob: 10 beats per minute a notch, 1 with a modifier.
  IMVTempoControl* tempo = AttachTempo();
  WheelOn(tempo, 1);
  EXPECT_DOUBLE_EQ(Plain(kTempo), 130.0);
  WheelOn(tempo, -1, kShift);
  EXPECT_DOUBLE_EQ(Plain(kTempo), 129.0);
}

TEST_F(KnobControlsTest, WheelOfTheTuneKnobAddsUpItsNotchesAndShowsTheWholeNumberItsParameterTook)
{
  // "S: Master Tune" (-127..128) keeps the fine gearing: a notch is 0.01 of the range
  // (2.55), 0.001 with Shift or Ctrl (0.255); the parameter takes the nearest whole number.
  struct Notch
  {
    int mD;
    IMouseMod mMod;
    double mTune; // after the notch
  };
  struct Case
  {
    const char* mName;
    double mStart;
    std::vector<Notch> mNotches;
  };
  // Notches add up in an unrounded sum that is clamped to the range, and the parameter takes its
  // rounding. Plain: 2.55, 5.10, 7.65, 10.2 and back to 7.65 give 3, 5, 8, 10, 8. Shift: 0.255,
  // 0.51, 0.765, 1.02, 1.275, 1.53 give 0, 1, 1, 1, 1, 2. At the top, 129.55 clamps to 128, and
  // 128-2.55 = 125.45 gives 125.
  const Case cases[] = {
    {"plain", 0, {{1, kNoMod, 3}, {1, kNoMod, 5}, {1, kNoMod, 8}, {1, kNoMod, 10}, {-1, kNoMod, 8}}},
    {"shift", 0,
     {{1, kShift, 0}, {1, kShift, 1}, {1, kShift, 1}, {1, kShift, 1}, {1, kShift, 1}, {1, kShift, 2}}},
    {"ctrl, down", 0, {{-1, kCtrl, 0}, {-1, kCtrl, -1}, {-1, kCtrl, -1}, {-1, kCtrl, -1}, {-1, kCtrl, -1}}},
    {"plain then fine", 0, {{1, kNoMod, 3}, {1, kShift, 3}, {1, kShift, 3}, {1, kShift, 3}, {1, kShift, 4}}},
    {"at the top", 127, {{1, kNoMod, 128}, {1, kNoMod, 128}, {-1, kNoMod, 125}}},
    {"at the bottom", -126, {{-1, kNoMod, -127}, {1, kShift, -127}, {1, kNoMod, -124}}},
  };
  for (const Case& c : cases)
  {
    mRig.Set(kSynthMasterTune, c.mStart);
    IMVKnobMultiControlText* knob = AttachKnob(kSynthMasterTune, false);
    for (size_t i = 0; i < c.mNotches.size(); ++i)
    {
      const Notch& notch = c.mNotches[i];
      WheelOn(knob, notch.mD, notch.mMod);
      // Exact equality holds because the parameter stores the rounded whole number, not the
      // running sum.
      EXPECT_EQ(Plain(kSynthMasterTune), notch.mTune) << c.mName << ", notch " << i;
      EXPECT_EQ(knob->GetValue(), Plug().GetParam(kSynthMasterTune)->GetNormalized()) << c.mName << ", notch " << i;
    }
    knob->Hide(true);
  }

  // A value set by the host since the last notch is where the next notch starts.
  IMVKnobMultiControlText* knob = AttachKnob(kSynthMasterTune, false);
  // After the host's 10, Shift gives 10.255 (10) and a plain notch 12.805 (13). The sum restarts
  // from the host's value; the old sum would have reached 5.355, which rounds to 5.
  SetFromHost(kSynthMasterTune, 0);
  WheelOn(knob, 1);
  ASSERT_EQ(Plain(kSynthMasterTune), 3);
  SetFromHost(kSynthMasterTune, 10);
  WheelOn(knob, 1, kShift);
  EXPECT_EQ(Plain(kSynthMasterTune), 10);
  WheelOn(knob, 1);
  EXPECT_EQ(Plain(kSynthMasterTune), 13);
}

TEST_F(KnobControlsTest, DoubleClickRestoresTheParameterDefault)
{
  struct Case
  {
    int mParamIdx;
    double mMoved;
    double mDefault;
  };
  // The tempo parameter needs its own control type; every other case uses a text knob.
  const Case cases[] = {{kStepVelocity + 9, 40, 100}, {kStepGate + 9, 1.0, 0.5}, {kSwing, 70, 50}, {kTempo, 300, 120}};
  for (const Case& c : cases)
  {
    mRig.Set(c.mParamIdx, c.mMoved);
    IControl* knob = c.mParamIdx == kTempo ? static_cast<IControl*>(AttachTempo())
                                           : static_cast<IControl*>(AttachKnob(c.mParamIdx, false));
    DoubleClickOn(knob);
    EXPECT_DOUBLE_EQ(Plain(c.mParamIdx), c.mDefault) << c.mParamIdx;
    knob->Hide(true);
  }
}

TEST_F(KnobControlsTest, TextUnderTheKnobIsTheValueAndItsLabel)
{
  struct Case
  {
    int mParamIdx;
    double mValue;
    const char* mText;
  };
  // Gate at 1.0 prints "---" instead of a number, and swing carries a percent label.
  const Case cases[] = {
    {kStepVelocity, 100, "100"}, {kStepPitch, -3, "-3"},  {kStepOctave, 2, "2"},      {kStepGate, 0.25, "0.25"},
    {kStepGate + 1, 1.0, "---"}, {kSwing, 50, "50%"},     {kSwing, 62, "62%"},        {kStepControlB, 0, "0"},
  };
  for (const Case& c : cases)
  {
    mRig.Set(c.mParamIdx, c.mValue);
    IMVKnobMultiControlText* knob = AttachKnob(c.mParamIdx, true);
    EXPECT_EQ(TextDrawnBy(knob), c.mText) << c.mParamIdx << " = " << c.mValue;
    knob->Hide(true);
  }

  // The tempo knob writes no text under itself.
  EXPECT_EQ(TextDrawnBy(AttachTempo(600, 0)), "");

  // A display text takes the parameter's place, cut to its buffer; "" gives it back.
  IMVKnobMultiControlText* knob = AttachKnob(kSwing, false, 500, 0);
  knob->SetDisplayText("abc");
  EXPECT_EQ(TextDrawnBy(knob), "abc");
  const std::string longText(100, 'x');
  knob->SetDisplayText(longText.c_str());
  // The capacity counts the terminating zero, so one character fewer shows.
  EXPECT_EQ(TextDrawnBy(knob), longText.substr(0, IMVKnobMultiControlText::kDisplayTextCapacity - 1));
  knob->SetDisplayText("");
  // The empty text brings back the parameter's own text: 62% from the last swing case, which left
  // that value set.
  EXPECT_EQ(TextDrawnBy(knob), "62%");
}

TEST_F(KnobControlsTest, GreyedKnobIsDimAndDeafHiddenKnobIsGone)
{
  IMVKnobMultiControlText* knob = AttachKnob(kStepVelocity, true, 500, 4);
  knob->GrayOut(true);
  const std::vector<IDrawRecord> dim = DrawnBy(knob);
  ASSERT_FALSE(dim.empty());
  // Greyed out, the knob draws dimmed and ignores wheel, double-click and drag, leaving velocity
  // at its default 100.
  EXPECT_FLOAT_EQ(dim[0].mWeight, kGrayedWeight);
  WheelOn(knob, 1);
  DoubleClickOn(knob);
  mHeadless->Drag(510, 40, 510, 0);
  EXPECT_DOUBLE_EQ(Plain(kStepVelocity), 100.0);

  knob->GrayOut(false);
  EXPECT_FLOAT_EQ(DrawnBy(knob)[0].mWeight, 1.0f);
  knob->Hide(true);
  // Hidden, the knob draws nothing and ignores the wheel; shown again, one notch moves velocity by
  // its step of 10.
  EXPECT_TRUE(DrawnBy(knob).empty());
  WheelOn(knob, 1);
  EXPECT_DOUBLE_EQ(Plain(kStepVelocity), 100.0);
  knob->Hide(false);
  WheelOn(knob, 1);
  EXPECT_DOUBLE_EQ(Plain(kStepVelocity), 110.0);
}

} // namespace
