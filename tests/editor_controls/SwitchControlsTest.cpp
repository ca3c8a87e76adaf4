// Parameter switches, the three-position switch and the bank buttons with their copy
// menu.

#include <string>
#include <vector>

#include "editor/IMVSwitchControl.h"
#include "editor/IMVSwitchFramesControl.h"
#include "kit/graphics/IPopupMenu.h"
#include "support/EditorFixture.h"

namespace {

constexpr IMouseMod kLeft(true);
constexpr IMouseMod kRight(false, true);
constexpr IMouseMod kBoth(true, true);

class SwitchControlsTest : public EditorFixture
{
protected:
  // Bank b's button with its caption, as the bank row makes it.
  IMVSwitchControl* AttachBankButton(int bank, int x = kSpareLeft)
  {
    const std::string caption = std::to_string(bank + 1);
    return Attach(
      new IMVSwitchControl(&Plug(), x, 10, kTagShowBank - bank, *GetBitmap(kBitmapButton), caption.c_str()));
  }
  double Plain(int paramIdx) { return Plug().GetParam(paramIdx)->Value(); }
};

TEST_F(SwitchControlsTest, ParameterSwitchTogglesItsParameterWithTheLeftButtonOnly)
{
  auto* loop = Attach(new IMVSwitchControl(&Plug(), 500, 10, kLoop, *GetBitmap(kBitmapButtonBig)));
  EXPECT_DOUBLE_EQ(loop->GetValue(), 1.0); // "Loop" starts on
  EXPECT_EQ(FramesDrawnBy(loop), (std::vector<int>{2}));
  EXPECT_EQ(TextDrawnBy(loop), "");

  ClickOn(loop, kLeft);
  EXPECT_DOUBLE_EQ(Plain(kLoop), 0.0);
  EXPECT_EQ(FramesDrawnBy(loop), (std::vector<int>{1}));
  ClickOn(loop, kRight);
  ClickOn(loop, kBoth);
  EXPECT_DOUBLE_EQ(Plain(kLoop), 0.0);
  EXPECT_TRUE(mHeadless->mMenus.empty());
  ClickOn(loop, kLeft);
  EXPECT_DOUBLE_EQ(Plain(kLoop), 1.0);

  // With MIDI learn armed, the parameter becomes the learn target through its change.
  Plug().SetMidiLearn(true);
  ClickOn(loop, kLeft);
  mRig.Receive(0xB0, 9, 100);
  EXPECT_EQ(Plug().GetLearnTarget(9), kLoop);
}

TEST_F(SwitchControlsTest, ThreePositionSwitchSetsItsBandsValue)
{
  // "S: Octave" has three values; it starts on the middle one ("8'").
  auto* octave = Attach(new IMVSwitchFramesControl(&Plug(), 500, 10, kSynthOctave, *GetBitmap(kBitmapSwitch3Orange)));
  EXPECT_DOUBLE_EQ(octave->GetValue(), 0.5);
  EXPECT_EQ(FramesDrawnBy(octave), (std::vector<int>{2}));

  struct Case
  {
    int mY;
    double mValue;
    int mPlain;
  };
  const Case cases[] = {{10, 0.0, 0}, {19, 0.0, 0}, {20, 0.5, 1}, {29, 0.5, 1},
                        {30, 1.0, 2}, {39, 1.0, 2}, {25, 0.5, 1}};
  for (const Case& c : cases)
  {
    mHeadless->Click(505, c.mY);
    EXPECT_DOUBLE_EQ(octave->GetValue(), c.mValue) << c.mY;
    EXPECT_DOUBLE_EQ(Plain(kSynthOctave), c.mPlain) << c.mY;
  }
}

TEST_F(SwitchControlsTest, BankButtonShowsItsBankAndStaysOn)
{
  IMVSwitchControl* bank5 = AttachBankButton(4);
  ASSERT_EQ(Plug().GetShownBank(), 0);
  EXPECT_DOUBLE_EQ(bank5->GetValue(), 0.0);

  ClickOn(bank5);
  EXPECT_EQ(Plug().GetShownBank(), 4);
  EXPECT_DOUBLE_EQ(bank5->GetValue(), 1.0);
  // A second click on the shown bank's button leaves it on and changes nothing.
  ClickOn(bank5);
  EXPECT_EQ(Plug().GetShownBank(), 4);
  EXPECT_DOUBLE_EQ(bank5->GetValue(), 1.0);
  DoubleClickOn(bank5);
  EXPECT_DOUBLE_EQ(bank5->GetValue(), 1.0);

  // The button of another bank, whatever picture it shows, shows its bank.
  IMVSwitchControl* bank1 = AttachBankButton(0, 500);
  bank1->SetValueFromPlug(1.0);
  ClickOn(bank1);
  EXPECT_EQ(Plug().GetShownBank(), 0);
  EXPECT_DOUBLE_EQ(bank1->GetValue(), 1.0);
}

TEST_F(SwitchControlsTest, BankButtonCaptionSitsLowerWhileOn)
{
  IMVSwitchControl* bank12 = AttachBankButton(11, 500);
  EXPECT_STREQ(bank12->GetCaption(), "12");
  std::vector<IDrawRecord> drawn = DrawnBy(bank12);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].mFrame, 1);
  EXPECT_EQ(drawn[1].mText, "12");
  EXPECT_EQ(drawn[1].mRect, IRECT(500, 12, 532, 30));
  EXPECT_EQ(drawn[1].mColor, IColor(192, 0, 0, 0));

  ClickOn(bank12);
  drawn = DrawnBy(bank12);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].mFrame, 2);
  EXPECT_EQ(drawn[1].mRect, IRECT(500, 13, 532, 30));

  // A caption longer than the buffer is cut, never written past it.
  const std::string longCaption(40, '9');
  auto* cut = Attach(new IMVSwitchControl(&Plug(), 600, 10, -2099, *GetBitmap(kBitmapButton), longCaption.c_str()));
  EXPECT_EQ(std::string(cut->GetCaption()), longCaption.substr(0, IMVSwitchControl::kCaptionCapacity - 1));
}

TEST_F(SwitchControlsTest, RightClickOnABankButtonCopiesTheBankToAnother)
{
  // Bank 3 (inside: 2) has a step with pitch 5 and a skipped step.
  mRig.SetStep(kStepPitch, 2 * 16 + 3, 5);
  mRig.SetStep(kStepSkip, 2 * 16 + 9, 1);
  IMVSwitchControl* bank3 = AttachBankButton(2);

  mHeadless->QueueMenuPick({6}); // "Copy to Bank 7"
  ClickOn(bank3, kRight);
  ASSERT_EQ(mHeadless->mMenus.size(), 1u);
  const auto& items = mHeadless->mMenus[0].mItems;
  ASSERT_EQ(items.size(), 16u);
  for (int k = 0; k < 16; ++k)
  {
    EXPECT_EQ(items[static_cast<size_t>(k)].mText, "Copy to Bank " + std::to_string(k + 1));
    EXPECT_EQ(items[static_cast<size_t>(k)].mFlags, k == 2 ? IPopupMenuItem::kDisabled : 0) << k;
  }
  EXPECT_EQ(mHeadless->mMenus[0].mY, bank3->GetRECT().B);
  EXPECT_DOUBLE_EQ(Plain(kStepPitch + 6 * 16 + 3), 5.0);
  EXPECT_DOUBLE_EQ(Plain(kStepSkip + 6 * 16 + 9), 1.0);
  // The button, the shown bank and MIDI learn stay as they were.
  EXPECT_DOUBLE_EQ(bank3->GetValue(), 0.0);
  EXPECT_EQ(Plug().GetShownBank(), 0);

  // Both buttons act as a right click; a dismissed menu copies nothing.
  mRig.SetStep(kStepPitch, 2 * 16 + 3, -7);
  ClickOn(bank3, kBoth);
  EXPECT_EQ(mHeadless->mMenus.size(), 2u);
  EXPECT_DOUBLE_EQ(Plain(kStepPitch + 6 * 16 + 3), 5.0);
  EXPECT_EQ(Plug().GetShownBank(), 0);
}

TEST_F(SwitchControlsTest, ArmedLearnTakesTheBankButtonAsTargetAndStillShowsTheBank)
{
  IMVSwitchControl* bank4 = AttachBankButton(3);
  Plug().SetMidiLearn(true);
  ClickOn(bank4);
  EXPECT_EQ(Plug().GetShownBank(), 3);
  EXPECT_DOUBLE_EQ(bank4->GetValue(), 1.0);
  mRig.Receive(0xB0, 20, 64);
  EXPECT_EQ(Plug().GetLearnTarget(20), -2094 - 3);
  EXPECT_FALSE(Plug().IsMidiLearnActive());
}

TEST_F(SwitchControlsTest, GreyedSwitchIsDimAndDeafHiddenSwitchIsGone)
{
  IMVSwitchControl* bank2 = AttachBankButton(1);
  bank2->GrayOut(true);
  const std::vector<IDrawRecord> drawn = DrawnBy(bank2);
  ASSERT_FALSE(drawn.empty());
  EXPECT_FLOAT_EQ(drawn[0].mWeight, kGrayedWeight);
  ClickOn(bank2);
  ClickOn(bank2, kRight);
  EXPECT_EQ(Plug().GetShownBank(), 0);
  EXPECT_TRUE(mHeadless->mMenus.empty());

  bank2->GrayOut(false);
  bank2->Hide(true);
  EXPECT_TRUE(DrawnBy(bank2).empty());
  ClickOn(bank2);
  EXPECT_EQ(Plug().GetShownBank(), 0);
  bank2->Hide(false);
  ClickOn(bank2);
  EXPECT_EQ(Plug().GetShownBank(), 1);
}

} // namespace
