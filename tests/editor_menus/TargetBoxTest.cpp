// The controller-target boxes of "Control A" and "Control B": their text, the target menu,
// and the row menu a right click opens.

#include <thread>

#include "editor/IMVMidiCCControl.h"
#include "editor/RowMenus.h"
#include "engine/ParamDisplay.h"
#include "support/EditorFixture.h"

namespace {

// Rectangles of the two boxes; (kAX, kAY) and (kBX, kBY) lie inside them.
constexpr IRECT kControlARect(16, 452, 94, 468);
constexpr IRECT kControlBRect(16, 504, 94, 520);
constexpr int kAX = 40, kAY = 460;
constexpr int kBX = 40, kBY = 510;

// The controllers of the control changes sent, all-notes-off left out.
std::vector<int> ControllersSent(const std::vector<MidiEvent>& events)
{
  std::vector<int> controllers;
  for (const MidiEvent& event : events)
    if (event.Kind() == 0xB0 && event.mMsg.mData1 != 123)
      controllers.push_back(event.mMsg.mData1);
  return controllers;
}

class TargetBoxTest : public EditorFixture
{
protected:
  // Any index other than kControlA gets B's rectangle. The box's row menu is filled with the
  // controller items.
  IMVMidiCCControl* AttachBox(int paramIdx)
  {
    auto* box = Attach(new IMVMidiCCControl(&Plug(), paramIdx == kControlA ? kControlARect : kControlBRect, paramIdx));
    AddControllerRowMenuItems(box->GetRowMenu());
    return box;
  }
};

TEST_F(TargetBoxTest, DrawsTheTargetAndItsMenuStarsTheGroupAndChecksTheItem)
{
  struct Case
  {
    int mTarget;
    const char* mDrawn;
    std::vector<std::string> mLabels;
    int mGroup, mItem; // the checked item; group 5 is the top menu's "off"
    const char* mItemText;
  };
  // Targets 0 to 15 sit in the Synthesizer group. From 16 on, target t is controller t - 16, in
  // group 1 + (t - 16) / 30 at item (t - 16) % 30. Example: 135 is controller 119, group 4, item
  // 29, and 136 is off. The group holding the target gets " *", and controller items read as
  // number, four spaces, name.
  const Case cases[] = {
    {26, "Pan", {"Synthesizer", "000 - 029 *", "030 - 059", "060 - 089", "090 - 119", "off"}, 1, 10, "010    Pan"},
    {2, "S: Master Tune", {"Synthesizer *", "000 - 029", "030 - 059", "060 - 089", "090 - 119", "off"}, 0, 2,
     "S: Master Tune"},
    {16, "Bank Select", {"Synthesizer", "000 - 029 *", "030 - 059", "060 - 089", "090 - 119", "off"}, 1, 0,
     "000    Bank Select"},
    {135, "Undefined (119)", {"Synthesizer", "000 - 029", "030 - 059", "060 - 089", "090 - 119 *", "off"}, 4, 29,
     "119    Undefined (119)"},
    {136, "off", {"Synthesizer", "000 - 029", "030 - 059", "060 - 089", "090 - 119", "off"}, 5, -1, "off"},
  };
  AttachBox(kControlA);
  for (const Case& c : cases)
  {
    SetFromHost(kControlA, c.mTarget);
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{c.mDrawn}) << c.mTarget;
    ASSERT_EQ(ClickAndPick(kAX, kAY, {}), 1u);
    const MenuItems& top = LastMenu().mItems;
    EXPECT_EQ(ItemTexts(top), c.mLabels) << c.mTarget;
    // The Synthesizer group holds 16 items and each controller group 30.
    const size_t sizes[] = {16, 30, 30, 30, 30};
    for (int group = 0; group < 5; ++group)
    {
      ASSERT_EQ(top[group].mSubmenu.size(), sizes[group]);
      const std::vector<int> expected = group == c.mGroup ? std::vector<int>{c.mItem} : std::vector<int>{};
      EXPECT_EQ(CheckedItems(top[group].mSubmenu), expected) << c.mTarget << " group " << group;
    }
    // The top-level "off" item is checked only when the target is off.
    EXPECT_EQ(top[5].mFlags == IPopupMenuItem::kChecked, c.mGroup == 5) << c.mTarget;
    const std::string& itemText = c.mGroup == 5 ? top[5].mText : top[c.mGroup].mSubmenu[c.mItem].mText;
    EXPECT_EQ(itemText, c.mItemText);
    // Closed without a pick: the target stays.
    EXPECT_EQ(Plug().GetParam(kControlA)->Int(), c.mTarget);
  }
}

TEST_F(TargetBoxTest, PickedTargetIsDrawnAndTheStepsSendToIt)
{
  // B gets no target, so only A's control changes appear in the events sent.
  SetFromHost(kControlB, kNoControlTarget);
  AttachBox(kControlA);

  // {1, 1} is controller 1 in group "000 - 029", which is target 17.
  ClickAndPick(kAX, kAY, {1, 1});
  EXPECT_EQ(LastMenu().mItems[1].mSubmenu[1].mText, "001    Modulation Wheel");
  EXPECT_EQ(Plug().GetParam(kControlA)->Int(), 17);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Modulation Wheel"});
  // Playing the first step sends a control change on controller 1 only.
  EXPECT_EQ(ControllersSent(PlayFirstStep()), std::vector<int>{1});

  // {5} is the top-level "off" item; afterwards no control change is sent.
  ClickAndPick(kAX, kAY, {5});
  EXPECT_EQ(Plug().GetParam(kControlA)->Int(), kNoControlTarget);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"off"});
  EXPECT_TRUE(ControllersSent(PlayFirstStep()).empty());
}

TEST_F(TargetBoxTest, TheEngineTakesThePickAndTheDismissEvenBeforeTheBoxLearnedOfAHostChange)
{
  SetFromHost(kControlB, kNoControlTarget);
  SetFromHost(kControlA, 26);
  AttachBox(kControlA);
  // A host moves the target from its own thread; the box learns of it at the next tick.
  std::thread host([this] { SetFromHost(kControlA, 30); });
  host.join();
  // The box has not ticked yet, so it still draws the old target, Pan.
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Pan"});

  // Closing the menu pushes the target once more, and the box shows the engine's target.
  ClickAndPick(kAX, kAY, {});
  // The menu is built from the engine's target 30 (controller 14), not from what the box shows.
  EXPECT_EQ(CheckedItems(LastMenu().mItems[1].mSubmenu), std::vector<int>{14});
  EXPECT_EQ(Plug().GetParam(kControlA)->Int(), 30);
  // The + 7 drops the first seven characters of the target text, the width of a prefix such as
  // "010    " on the menu items, leaving the name.
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{ControlTargetText(30) + 7});
  EXPECT_EQ(ControllersSent(PlayFirstStep()), std::vector<int>{14});

  std::thread again([this] { SetFromHost(kControlA, 40); });
  again.join();
  // Picking the target the box shows still reaches the engine.
  ClickAndPick(kAX, kAY, {1, 14});
  EXPECT_EQ(Plug().GetParam(kControlA)->Int(), 30);
  EXPECT_EQ(ControllersSent(PlayFirstStep()), std::vector<int>{14});
}

TEST_F(TargetBoxTest, RightButtonOpensTheRowMenuUnderTheBoxAtTheMouse)
{
  struct Case
  {
    // IMouseMod's first two arguments are the left and right buttons; the rest are modifier keys.
    IMouseMod mMod;
    const char* mFirstItem; // null: no menu
  };
  const Case cases[] = {
    {IMouseMod(true, false), "Synthesizer"},
    {IMouseMod(false, true), "Set to 0"},
    {IMouseMod(true, true), "Set to 0"},
    {IMouseMod(false, true, true, true), "Set to 0"},
    {IMouseMod(false, false), nullptr},
  };
  AttachBox(kControlB);
  for (const Case& c : cases)
  {
    // Counts the menus shown for a click at x 50 inside box B.
    const size_t shown = ClickAndPick(50, kBY, {}, c.mMod);
    if (!c.mFirstItem)
    {
      EXPECT_EQ(shown, 0u);
      continue;
    }
    ASSERT_EQ(shown, 1u);
    // rfind at position 0 checks that the first item starts with the text, since a target group
    // label may end in " *".
    EXPECT_EQ(LastMenu().mItems.front().mText.rfind(c.mFirstItem, 0), 0u) << c.mFirstItem;
    EXPECT_EQ(LastMenu().mY, kControlBRect.B);
  }
  // The row menu opens at the mouse's x, the target menu at the box's left edge.
  EXPECT_EQ(mHeadless->mMenus[1].mX, 50);
  EXPECT_EQ(mHeadless->mMenus[0].mX, kControlBRect.L);
}

TEST_F(TargetBoxTest, RowMenuSetsAndAddsToTheShownBanksControllerSteps)
{
  struct Case
  {
    int mParamIdx;
    int mPick;
    const char* mItem;
    std::vector<double> mBefore, mAfter; // steps 0..3 of the shown bank; the rest follow step 3
  };
  // Results stay within 0 to 127: 120 + 16 gives 127, 0 - 1 stays 0, and 126 + 1 gives 127.
  const Case cases[] = {
    {kControlB, 9, "Plus 16", {0, 100, 111, 120}, {16, 116, 127, 127}},
    {kControlB, 1, "Set to 64", {0, 100, 111, 120}, {64, 64, 64, 64}},
    {kControlA, 2, "Set to 127", {0, 100, 111, 120}, {127, 127, 127, 127}},
    {kControlA, 0, "Set to 0", {0, 100, 111, 120}, {0, 0, 0, 0}},
    {kControlA, 4, "Minus 64", {0, 63, 64, 127}, {0, 0, 0, 63}},
    {kControlB, 6, "Minus 1", {0, 1, 64, 127}, {0, 0, 63, 126}},
    {kControlA, 8, "Plus 1", {0, 126, 127, 5}, {1, 127, 127, 6}},
  };
  constexpr int kShownBank = 2;
  constexpr int first = kShownBank * kStepsPerBank;
  Plug().ShowBank(kShownBank);
  AttachBox(kControlA);
  AttachBox(kControlB);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mItem);
    // The step row that belongs to the box's controller.
    const int row = c.mParamIdx == kControlA ? kStepControlA : kStepControlB;
    for (int k = 0; k < kStepsPerBank; ++k)
      mRig.SetStep(row, first + k, c.mBefore[std::min(k, 3)]);
    // The steps just outside the shown bank get 5, which no pick may change.
    mRig.SetStep(row, first - 1, 5);
    mRig.SetStep(row, first + kStepsPerBank, 5);

    // Right button only, so the row menu opens instead of the target menu.
    ASSERT_EQ(ClickAndPick(50, c.mParamIdx == kControlA ? kAY : kBY, {c.mPick}, IMouseMod(false, true)), 1u);
    EXPECT_EQ(LastMenu().mItems[static_cast<size_t>(c.mPick)].mText, c.mItem);
    for (int k = 0; k < kStepsPerBank; ++k)
      EXPECT_EQ(Plug().GetParam(row + first + k)->Value(), c.mAfter[std::min(k, 3)]) << k;
    EXPECT_EQ(Plug().GetParam(row + first - 1)->Value(), 5);
    EXPECT_EQ(Plug().GetParam(row + first + kStepsPerBank)->Value(), 5);
  }
  // Closed without a pick: nothing changes.
  ASSERT_EQ(ClickAndPick(50, kAY, {}, IMouseMod(false, true)), 1u);
  // Both values are the ones left by the last case, "Plus 1" on Control A: 1 and 127.
  EXPECT_EQ(Plug().GetParam(kStepControlA + first)->Value(), 1);
  EXPECT_EQ(Plug().GetParam(kStepControlA + first + 1)->Value(), 127);
}

} // namespace
