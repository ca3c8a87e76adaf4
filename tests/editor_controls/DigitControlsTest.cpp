// The two-digit display, the step switch and the tempo knob's read-out.

#include <functional>
#include <vector>

#include "editor/IMVDigitsControl.h"
#include "editor/IMVStepControl.h"
#include "editor/IMVTempoControl.h"
#include "support/EditorFixture.h"

namespace {

constexpr IMouseMod kLeft(true);
constexpr IMouseMod kRight(false, true);
constexpr int kDash = IMVDigitsControl::kDashFrame;

class DigitControlsTest : public EditorFixture
{
protected:
  // A step switch as the grid places one at column x: (x + 4, 196, x + 24, 210) there, in
  // the spare band here.
  IMVStepControl* AttachStep(int step, int column, int x = kSpareLeft)
  {
    auto* control = Attach(new IMVStepControl(&Plug(), mGraphics, IRECT(x + 4, 10, x + 24, 24), kStepSkip + step));
    control->SetNumber(column);
    return control;
  }
  IMVTempoControl* AttachTempo()
  {
    return Attach(new IMVTempoControl(&Plug(), mGraphics, 500, 2, kTempo, *GetBitmap(kBitmapKnobBig)));
  }
  // One audio block with "Sync" on and the host's transport at that tempo.
  void RunAtHostTempo(double tempo)
  {
    mRig.Set(kSync, 1.0);
    ITimeInfo* time = Plug().GetTimeInfo();
    time->mTempo = tempo;
    time->mPPQPos = 0.0;
    time->mTransportIsRunning = true;
    mRig.Run(512);
  }
  // The frames of the read-out's three digits (the knob frame and the fill left out).
  std::vector<IDrawRecord> ReadoutDigits(IMVTempoControl* tempo)
  {
    std::vector<IDrawRecord> digits;
    for (const IDrawRecord& record : DrawnBy(tempo))
      if (record.mKind == IDrawRecord::kBitmap && record.mImageId == kBitmapDigits)
        digits.push_back(record);
    return digits;
  }
  static std::vector<int> Frames(const std::vector<IDrawRecord>& records)
  {
    std::vector<int> frames;
    for (const IDrawRecord& record : records)
      frames.push_back(record.mFrame);
    return frames;
  }
  double Skip(int step) { return Plug().GetParam(kStepSkip + step)->Value(); }
};

TEST_F(DigitControlsTest, ShowsTwoDigitsWithALeadingZero)
{
  struct Case
  {
    int mNumber;
    int mTens, mUnits;
  };
  // Numbers outside 0..99 are kept inside: no frame beyond the digits is ever asked for.
  const Case cases[] = {{7, 1, 8}, {16, 2, 7}, {0, 1, 1}, {99, 10, 10}, {-5, 1, 1}, {250, 10, 10}};
  auto* digits = Attach(new IMVDigitsControl(&Plug(), mGraphics, IRECT(504, 10, 524, 24), -1));
  // Before any number is set it shows 00.
  EXPECT_EQ(FramesDrawnBy(digits), (std::vector<int>{1, 1}));
  for (const Case& c : cases)
  {
    digits->SetNumber(c.mNumber);
    EXPECT_EQ(FramesDrawnBy(digits), (std::vector<int>{c.mTens, c.mUnits})) << c.mNumber;
  }
  // The tens start 2 pixels in, the units at the middle; both cut to the box's height.
  const std::vector<IDrawRecord> drawn = DrawnBy(digits);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].mKind, IDrawRecord::kFill);
  EXPECT_EQ(drawn[0].mColor, COLOR_TRANSPARENT);
  EXPECT_EQ(drawn[1].mRect.L, 506);
  EXPECT_EQ(drawn[2].mRect.L, 514);
  EXPECT_EQ(drawn[2].mRect.B, 24);

  // An unchanged number does not mark the control for drawing again.
  mGraphics->DrawDirty();
  digits->SetNumber(250);
  EXPECT_FALSE(digits->IsDirty());
  digits->SetNumber(12);
  EXPECT_TRUE(digits->IsDirty());
}

TEST_F(DigitControlsTest, StepSwitchShowsItsColumnOrADashAndAnyButtonTogglesSkip)
{
  const int x = 600; // the grid's column position
  IMVStepControl* step = AttachStep(6, 7, x);
  std::vector<IDrawRecord> drawn = DrawnBy(step);
  ASSERT_EQ(Frames({drawn[1], drawn[2]}), (std::vector<int>{1, 8})); // "07"
  EXPECT_EQ(drawn[1].mRect.L, x + 6);
  EXPECT_EQ(drawn[2].mRect.L, x + 14);

  ClickOn(step, kLeft);
  EXPECT_DOUBLE_EQ(Skip(6), 1.0);
  drawn = DrawnBy(step);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].mFrame, kDash);
  EXPECT_EQ(drawn[1].mRect.L, x + 11);

  ClickOn(step, kRight);
  EXPECT_DOUBLE_EQ(Skip(6), 0.0);
  ClickOn(step, IMouseMod(true, true, true, true));
  EXPECT_DOUBLE_EQ(Skip(6), 1.0);

  // Columns 1 and 16.
  EXPECT_EQ(FramesDrawnBy(AttachStep(16, 1, 700)), (std::vector<int>{1, 2}));
  EXPECT_EQ(FramesDrawnBy(AttachStep(31, 16, 750)), (std::vector<int>{2, 7}));
}

TEST_F(DigitControlsTest, StepSwitchStartsFromItsSkipFlagAndLeavesTheBackgroundUnderItsBox)
{
  mRig.Set(kStepSkip + 40, 1.0);
  IMVStepControl* skipped = AttachStep(40, 9, 600);
  EXPECT_DOUBLE_EQ(skipped->GetValue(), 1.0);
  EXPECT_EQ(FramesDrawnBy(skipped), (std::vector<int>{kDash}));

  // The digits have transparent surroundings and the box is filled with the transparent
  // colour: left of the tens digit the background shows unchanged.
  const uint32_t background = mGraphics->GetPixel(505, 12);
  ASSERT_NE(background, 0xFF000000u); // the grey panel, so a black fill would show
  AttachStep(41, 3, 500);
  mGraphics->DrawAll();
  EXPECT_EQ(mGraphics->GetPixel(505, 12), background);
}

TEST_F(DigitControlsTest, DoubleClickOnAStepSwitchTogglesTwiceAndNeverRestoresAnotherProgramsFlag)
{
  IMVStepControl* step = AttachStep(3, 4);
  // The first value the plug-in pushed came from another program (skipped there); the
  // current program's step is not skipped.
  step->SetValueFromPlug(1.0);
  step->SetValueFromPlug(0.0);
  ASSERT_DOUBLE_EQ(Skip(3), 0.0);

  DoubleClickOn(step);
  EXPECT_DOUBLE_EQ(Skip(3), 0.0);
  EXPECT_DOUBLE_EQ(step->GetValue(), 0.0);
}

TEST_F(DigitControlsTest, TempoReadoutShowsThreeDigitsOfTheRunningTempo)
{
  struct Case
  {
    double mHostTempo;
    std::vector<int> mFrames;
  };
  const Case cases[] = {
    {90.0, {1, 10, 1}},         {90.5, {1, 10, 2}},          {120.0, {2, 3, 1}},    {7.2, {1, 1, 8}},
    {999.4, {10, 10, 10}},      {999.5, {kDash, kDash, kDash}}, {1000.0, {kDash, kDash, kDash}},
    {1200.0, {kDash, kDash, kDash}}, {960.0, {10, 7, 1}},
  };
  IMVTempoControl* tempo = AttachTempo();
  for (const Case& c : cases)
  {
    RunAtHostTempo(c.mHostTempo);
    tempo->UpdateReadout();
    EXPECT_EQ(Frames(ReadoutDigits(tempo)), c.mFrames) << c.mHostTempo;
  }

  // Placement: right of the 40-pixel knob, 13 pixels down, 14 pixels high.
  const std::vector<IDrawRecord> digits = ReadoutDigits(tempo);
  ASSERT_EQ(digits.size(), 3u);
  EXPECT_EQ(digits[0].mRect, IRECT(551, 15, 563, 29));
  EXPECT_EQ(digits[1].mRect.L, 561);
  EXPECT_EQ(digits[2].mRect, IRECT(571, 15, 582, 29));
}

TEST_F(DigitControlsTest, TempoReadoutFollowsTheEngineOnlyThroughItsRefresh)
{
  IMVTempoControl* tempo = AttachTempo();
  EXPECT_EQ(tempo->GetReadout(), 120);
  mGraphics->DrawDirty();

  // The audio thread moves the tempo; the picture keeps its snapshot until the GUI tick's
  // refresh takes a new one, which redraws only when the number shown changes.
  RunAtHostTempo(90.2);
  EXPECT_EQ(tempo->GetReadout(), 120);
  EXPECT_FALSE(tempo->IsDirty());
  tempo->UpdateReadout();
  EXPECT_EQ(tempo->GetReadout(), 90);
  EXPECT_TRUE(tempo->IsDirty());
  mGraphics->DrawDirty();
  RunAtHostTempo(89.9);
  tempo->UpdateReadout();
  EXPECT_FALSE(tempo->IsDirty());

  // The knob shows the "Tempo" parameter, not the host's tempo.
  EXPECT_EQ(FramesDrawnBy(tempo)[0], 9); // 120 of 1..960
}

TEST_F(DigitControlsTest, TempoReadoutFollowsTheKnobTheUserTurnsAtOnceWithoutARefresh)
{
  constexpr IMouseMod kShift(false, false, true);
  struct Case
  {
    const char* mGesture;
    std::function<void(IMVTempoControl*)> mDo;
    int mReadout;
  };
  const Case cases[] = {
    {"a wheel notch", [&](IMVTempoControl* t) { WheelOn(t, 1); }, 130},
    {"a fine notch down", [&](IMVTempoControl* t) { WheelOn(t, -1, kShift); }, 129},
    {"a drag", [&](IMVTempoControl*) { mHeadless->Drag(520, 40, 520, 40 - 56); }, 369},
    {"a double-click", [&](IMVTempoControl* t) { DoubleClickOn(t); }, 120},
  };
  IMVTempoControl* tempo = AttachTempo();
  for (const Case& c : cases)
  {
    c.mDo(tempo);
    EXPECT_EQ(tempo->GetReadout(), c.mReadout) << c.mGesture;
    EXPECT_EQ(Frames(ReadoutDigits(tempo)),
              (std::vector<int>{c.mReadout / 100 + 1, c.mReadout / 10 % 10 + 1, c.mReadout % 10 + 1}))
      << c.mGesture;
  }

  // While "Sync" follows the host, the read-out keeps the host's tempo whatever the knob does.
  RunAtHostTempo(90.0);
  tempo->UpdateReadout();
  WheelOn(tempo, 1);
  EXPECT_EQ(Plug().GetParam(kTempo)->Value(), 130.0);
  EXPECT_EQ(tempo->GetReadout(), 90);
}

TEST_F(DigitControlsTest, TempoReadoutTakesNoClicks)
{
  IMVTempoControl* tempo = AttachTempo();
  EXPECT_EQ(tempo->GetRECT(), IRECT(500, 2, 582, 58));
  EXPECT_EQ(tempo->GetTargetRECT(), IRECT(500, 2, 540, 58));
  EXPECT_NE(mGraphics->GetMouseControlIdx(560, 20), IndexOf(tempo));
  mHeadless->Wheel(560, 20, 1);
  EXPECT_DOUBLE_EQ(Plug().GetParam(kTempo)->Value(), 120.0);
  mHeadless->Wheel(520, 20, 1);
  EXPECT_DOUBLE_EQ(Plug().GetParam(kTempo)->Value(), 130.0);
}

} // namespace
