// The row menus of the step rows: their items and values, and the row operation each pick
// runs on the shown bank.

#include <functional>

#include "editor/IMVOptionMenu.h"
#include "editor/RowMenus.h"
#include "editor/ValuePopupMenuItem.h"
#include "support/EditorFixture.h"

namespace {

// One item as read back from the popup: its text and the value the row operation receives.
struct Item
{
  std::string mText; // "" a separator
  double mValue;
};

// Reads every item of a built row menu. It checks that each item is a ValuePopupMenuItem, that an
// item is a separator exactly when its text is empty, and that no flag other than the separator
// flag is set. Items of another type are reported and skipped.
std::vector<Item> ItemsOf(const IPopupMenu& menu)
{
  std::vector<Item> items;
  for (int i = 0; i < menu.NItems(); ++i)
  {
    const auto* item = dynamic_cast<const ValuePopupMenuItem*>(menu.GetItem(i));
    EXPECT_NE(item, nullptr);
    if (!item)
      continue;
    EXPECT_EQ(item->GetIsSeparator(), *item->GetText() == '\0') << i;
    EXPECT_EQ(item->GetFlags() & ~IPopupMenuItem::kSeparator, 0) << i;
    items.push_back({item->GetText(), item->GetValue()});
  }
  return items;
}

// Expected pitch menu: "Set to 0", a separator, then Transpose -11 to +11 with a separator in
// place of 0, 25 items in all. Item i carries n = i - 13, so item 10 is Transpose -3 and item 24
// is Transpose +11.
std::vector<Item> PitchItems()
{
  std::vector<Item> items = {{"Set to 0", 0}, {"", 0}};
  for (int n = -11; n <= 11; ++n)
    items.push_back(n == 0 ? Item{"", 0} : Item{std::string("Transpose ") + (n > 0 ? "+" : "") + std::to_string(n), double(n)});
  return items;
}

TEST(RowMenuItemsTest, EachRowMenuHoldsItsItemsAndValues)
{
  // Skip and Mute share one set of values: 0 to 4 clear the flag on all, odd, even, 1-8 or 9-16
  // steps, 5 to 9 set it on the same sets, and 10 inverts. So "Mute all steps" is 5 while "Unmute
  // all steps" is 0. Separators carry 0, and the option-menu tag gets no row items.
  const std::pair<int, std::vector<Item>> cases[] = {
    {kTagRowMenuSkip,
     {{"Enable all steps", 0}, {"Enable all odd steps", 1}, {"Enable all even steps", 2}, {"Enable steps 1 - 8", 3},
      {"Enable steps 9 - 16", 4}, {"", 0}, {"Disable all steps", 5}, {"Disable all odd steps", 6},
      {"Disable all even steps", 7}, {"Disable steps 1 - 8", 8}, {"Disable steps 9 - 16", 9}, {"", 0}, {"Invert", 10}}},
    {kTagRowMenuPitch, PitchItems()},
    {kTagRowMenuOctave,
     {{"Set to 0", 0}, {"", 0}, {"Transpose -2 Octave", -2}, {"Transpose -1 Octave", -1}, {"", 0},
      {"Transpose +1 Octave", 1}, {"Transpose +2 Octave", 2}}},
    {kTagRowMenuVelocity,
     {{"Set to 100", 100}, {"", 0}, {"Minus 50", -50}, {"Minus 10", -10}, {"Minus 1", -1}, {"", 0}, {"Plus 1", 1},
      {"Plus 10", 10}, {"Plus 50", 50}}},
    {kTagRowMenuGate,
     {{"Set to 0.10", 0.1}, {"Set to 0.50", 0.5}, {"Set to 0.99", 0.99}, {"Set to Tie", 1.0}, {"", 0},
      {"Minus 0.50", -0.5}, {"Minus 0.10", -0.1}, {"Minus 0.01", -0.01}, {"", 0}, {"Plus 0.01", 0.01},
      {"Plus 0.10", 0.1}, {"Plus 0.50", 0.5}}},
    {kTagRowMenuMute,
     {{"Mute all steps", 5}, {"Mute all odd steps", 6}, {"Mute all even steps", 7}, {"Mute steps 1 - 8", 8},
      {"Mute steps 9 - 16", 9}, {"", 0}, {"Unmute all steps", 0}, {"Unmute all odd steps", 1},
      {"Unmute all even steps", 2}, {"Unmute steps 1 - 8", 3}, {"Unmute steps 9 - 16", 4}, {"", 0}, {"Invert", 10}}},
    {kTagOptionMenu, {}},
  };
  for (const auto& [tag, expected] : cases)
  {
    IPopupMenu menu;
    AddRowMenuItems(&menu, tag);
    const std::vector<Item> items = ItemsOf(menu);
    ASSERT_EQ(items.size(), expected.size()) << tag;
    for (size_t i = 0; i < items.size(); ++i)
    {
      EXPECT_EQ(items[i].mText, expected[i].mText) << tag << " item " << i;
      EXPECT_EQ(items[i].mValue, expected[i].mValue) << tag << " item " << i;
    }
  }

  // The controller rows have their own builder, taking no tag; its set values are 0, 64 and 127.
  IPopupMenu controller;
  AddControllerRowMenuItems(&controller);
  const std::vector<std::string> texts = {"Set to 0", "Set to 64", "Set to 127", "", "Minus 64", "Minus 16",
                                          "Minus 1",  "",          "Plus 1",     "Plus 16", "Plus 64"};
  const double values[] = {0, 64, 127, 0, -64, -16, -1, 0, 1, 16, 64};
  const std::vector<Item> items = ItemsOf(controller);
  ASSERT_EQ(items.size(), texts.size());
  for (size_t i = 0; i < items.size(); ++i)
  {
    EXPECT_EQ(items[i].mText, texts[i]);
    EXPECT_EQ(items[i].mValue, values[i]);
  }
}

using Values = std::function<double(int)>; // the value of place k (0..15) of the shown bank

// One row-menu case: the menu tag, the item index picked and its expected text, the row's
// parameter offset, and the step values before and after the pick for the places of the shown
// bank.
struct RowCase
{
  int mTag;
  int mPick;
  const char* mText;
  int mRow;
  Values mBefore, mAfter;
};

// Label rectangles where each row menu sits; the default case serves the mute row. Clicking inside
// a label opens that row's menu.
IRECT RowLabel(int tag)
{
  switch (tag)
  {
    case kTagRowMenuSkip: return IRECT(16, 196, 94, 212);
    case kTagRowMenuPitch: return IRECT(16, 244, 94, 260);
    case kTagRowMenuOctave: return IRECT(16, 296, 94, 312);
    case kTagRowMenuVelocity: return IRECT(16, 348, 94, 364);
    case kTagRowMenuGate: return IRECT(16, 400, 94, 416);
    default: return IRECT(16, 548, 94, 564);
  }
}

class RowMenuTest : public EditorFixture
{
protected:
  // A bank other than 0, so the operation has to find the shown bank's steps; kFirst is the bank's
  // first step index.
  static constexpr int kShownBank = 5;
  static constexpr int kFirst = kShownBank * kStepsPerBank;
  static constexpr double kOutside = 1.0; // a value every row can hold

  void SetUp() override
  {
    EditorFixture::SetUp();
    Plug().ShowBank(kShownBank);
    // Attaches one menu per row tag, relying on the tags from mute to skip being consecutive. Each
    // menu is filled with its row's items before it is attached.
    for (int tag = kTagRowMenuMute; tag <= kTagRowMenuSkip; ++tag)
    {
      auto* menu = new IMVOptionMenu(&Plug(), RowLabel(tag), tag);
      AddRowMenuItems(menu->GetMenu(), tag);
      mGraphics->AttachControl(menu);
    }
  }

  // Fills the shown bank with mBefore and puts kOutside on the steps just before and after it.
  // After the pick, the bank must hold mAfter and both neighbours must be untouched, so the
  // operation cannot reach past the shown bank. A step's parameter index is row plus step index.
  void Run(const RowCase& c)
  {
    SCOPED_TRACE(c.mText);
    for (int k = 0; k < kStepsPerBank; ++k)
      mRig.SetStep(c.mRow, kFirst + k, c.mBefore(k));
    mRig.SetStep(c.mRow, kFirst - 1, kOutside);
    mRig.SetStep(c.mRow, kFirst + kStepsPerBank, kOutside);

    const IRECT label = RowLabel(c.mTag);
    // The click is 10 px right of and 4 px below the label's top-left corner, inside it. The menu
    // must open at that x and at the label's bottom.
    ASSERT_EQ(ClickAndPick(label.L + 10, label.T + 4, {c.mPick}), 1u);
    EXPECT_EQ(LastMenu().mItems[static_cast<size_t>(c.mPick)].mText, c.mText);
    EXPECT_EQ(LastMenu().mX, label.L + 10);
    EXPECT_EQ(LastMenu().mY, label.B);
    for (int k = 0; k < kStepsPerBank; ++k)
      EXPECT_DOUBLE_EQ(Plug().GetParam(c.mRow + kFirst + k)->Value(), c.mAfter(k)) << "place " << k + 1;
    EXPECT_EQ(Plug().GetParam(c.mRow + kFirst - 1)->Value(), kOutside);
    EXPECT_EQ(Plug().GetParam(c.mRow + kFirst + kStepsPerBank)->Value(), kOutside);
  }
};

// The same value for every place.
Values All(double value)
{
  return [value](int) { return value; };
}

// Places 1, 3, .. 15 are k = 0, 2, .. 14.
bool IsOddPlace(int k)
{
  return k % 2 == 0;
}

TEST_F(RowMenuTest, SkipAndMuteItemsSwitchTheirPatternOfFlags)
{
  // Example: "Enable all odd steps" on an all-skipped row clears places 1, 3, .. 15 (even k) and
  // leaves the even places at 1. Invert flips each flag.
  const RowCase cases[] = {
    {kTagRowMenuSkip, 0, "Enable all steps", kStepSkip, All(1), All(0)},
    {kTagRowMenuSkip, 1, "Enable all odd steps", kStepSkip, All(1), [](int k) { return IsOddPlace(k) ? 0.0 : 1.0; }},
    {kTagRowMenuSkip, 9, "Disable steps 1 - 8", kStepSkip, All(0), [](int k) { return k < 8 ? 1.0 : 0.0; }},
    {kTagRowMenuSkip, 12, "Invert", kStepSkip, [](int k) { return k < 3 ? 1.0 : 0.0; },
     [](int k) { return k < 3 ? 0.0 : 1.0; }},
    {kTagRowMenuMute, 2, "Mute all even steps", kStepMute, All(0), [](int k) { return IsOddPlace(k) ? 0.0 : 1.0; }},
    {kTagRowMenuMute, 4, "Mute steps 9 - 16", kStepMute, All(0), [](int k) { return k >= 8 ? 1.0 : 0.0; }},
    {kTagRowMenuMute, 6, "Unmute all steps", kStepMute, All(1), All(0)},
    {kTagRowMenuMute, 7, "Unmute all odd steps", kStepMute, All(1), [](int k) { return IsOddPlace(k) ? 0.0 : 1.0; }},
    {kTagRowMenuMute, 12, "Invert", kStepMute, [](int k) { return k == 15 ? 1.0 : 0.0; },
     [](int k) { return k == 15 ? 0.0 : 1.0; }},
  };
  for (const RowCase& c : cases)
    Run(c);
}

TEST_F(RowMenuTest, ValueItemsSetResetOrAddWithinTheRowsRange)
{
  // Repeats four values over the places of the bank, so each case checks four distinct inputs.
  auto ramp = [](double a, double b, double c, double d) {
    return [=](int k) { const double values[] = {a, b, c, d}; return values[k % 4]; };
  };
  // Results stay within each row's range: velocity 120 + 10 gives 127 and 5 - 10 gives 0, gate
  // 0.95 + 0.10 gives 1 and 0.05 - 0.10 gives 0, and octave -3 - 2 gives -4.
  const RowCase cases[] = {
    {kTagRowMenuPitch, 0, "Set to 0", kStepPitch, ramp(5, -7, 12, 1), All(0)},
    {kTagRowMenuPitch, 10, "Transpose -3", kStepPitch, ramp(2, 5, 11, 0), ramp(-1, 2, 8, -3)},
    {kTagRowMenuPitch, 24, "Transpose +11", kStepPitch, ramp(0, 1, -11, 1), ramp(11, 12, 0, 12)},
    {kTagRowMenuOctave, 0, "Set to 0", kStepOctave, ramp(3, -4, 1, 2), All(0)},
    {kTagRowMenuOctave, 2, "Transpose -2 Octave", kStepOctave, ramp(-3, -4, 0, 4), ramp(-4, -4, -2, 2)},
    {kTagRowMenuOctave, 6, "Transpose +2 Octave", kStepOctave, ramp(3, 4, 0, -4), ramp(4, 4, 2, -2)},
    {kTagRowMenuVelocity, 0, "Set to 100", kStepVelocity, ramp(5, 127, 0, 99), All(100)},
    {kTagRowMenuVelocity, 7, "Plus 10", kStepVelocity, ramp(120, 0, 117, 127), ramp(127, 10, 127, 127)},
    {kTagRowMenuVelocity, 3, "Minus 10", kStepVelocity, ramp(5, 10, 127, 0), ramp(0, 0, 117, 0)},
    {kTagRowMenuVelocity, 2, "Minus 50", kStepVelocity, ramp(60, 127, 49, 50), ramp(10, 77, 0, 0)},
    {kTagRowMenuGate, 0, "Set to 0.10", kStepGate, ramp(0.5, 1, 0, 0.3), All(0.1)},
    {kTagRowMenuGate, 2, "Set to 0.99", kStepGate, ramp(0.5, 1, 0, 0.3), All(0.99)},
    {kTagRowMenuGate, 3, "Set to Tie", kStepGate, ramp(0.5, 1, 0, 0.3), All(1.0)},
    {kTagRowMenuGate, 6, "Minus 0.10", kStepGate, ramp(0.5, 1, 0.05, 0.3), ramp(0.4, 0.9, 0, 0.2)},
    {kTagRowMenuGate, 7, "Minus 0.01", kStepGate, ramp(1, 0.5, 0, 0.99), ramp(0.99, 0.49, 0, 0.98)},
    {kTagRowMenuGate, 10, "Plus 0.10", kStepGate, ramp(0.95, 0.5, 1, 0), ramp(1, 0.6, 1, 0.1)},
    {kTagRowMenuGate, 11, "Plus 0.50", kStepGate, ramp(0.5, 0.6, 0, 0.2), ramp(1, 1, 0.5, 0.7)},
  };
  for (const RowCase& c : cases)
    Run(c);
}

TEST_F(RowMenuTest, PitchTransposeCarriesIntoTheOctave)
{
  // Two steps. 5 + 11 = 16 carries: pitch becomes 4 and the octave goes from 0 to 1. -5 + 11 = 6
  // needs no carry, so the octave stays 0.
  mRig.SetStep(kStepPitch, kFirst, 5);
  mRig.SetStep(kStepOctave, kFirst, 0);
  mRig.SetStep(kStepPitch, kFirst + 1, -5);
  mRig.SetStep(kStepOctave, kFirst + 1, 0);
  const IRECT label = RowLabel(kTagRowMenuPitch);
  ClickAndPick(label.L + 1, label.T + 1, {24}); // Transpose +11
  EXPECT_EQ(Plug().GetParam(kStepPitch + kFirst)->Value(), 4);
  EXPECT_EQ(Plug().GetParam(kStepOctave + kFirst)->Value(), 1);
  EXPECT_EQ(Plug().GetParam(kStepPitch + kFirst + 1)->Value(), 6);
  EXPECT_EQ(Plug().GetParam(kStepOctave + kFirst + 1)->Value(), 0);
}

TEST_F(RowMenuTest, ClosingARowMenuWithoutAPickChangesNothing)
{
  // Compares the serialized state from before and after every row menu is opened and dismissed, so
  // any change made by a dismissed menu shows as a difference.
  ByteChunk before, after;
  Plug().SerializeState(&before);
  for (int tag = kTagRowMenuMute; tag <= kTagRowMenuSkip; ++tag)
  {
    const IRECT label = RowLabel(tag);
    ASSERT_EQ(ClickAndPick(label.L + 1, label.T + 1, {}), 1u);
  }
  Plug().SerializeState(&after);
  EXPECT_TRUE(before.IsEqual(after));
}

} // namespace
