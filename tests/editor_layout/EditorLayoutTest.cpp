// The editor layout and the step grid of the stand-alone build: which control lies where in
// the drawing order, bound to what, in which table entry, and what the editor shows and
// takes clicks on right after construction.

#include <string>

#include "LayoutFixture.h"
#include "editor/IMVKnobMultiControlText.h"
#include "editor/IMVMidiCCControl.h"
#include "editor/IMVOptionMenu.h"
#include "editor/IMVPresetMenu.h"
#include "editor/IMVStepControl.h"
#include "editor/IMVSwitchControl.h"
#include "editor/IMVTempoControl.h"
#include "editor/ValuePopupMenuItem.h"
#include "engine/ProductVersion.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/graphics/drawing/IImage.h"
#include "kit/graphics/controls/ITextControl.h"

namespace {

// The last list index the tests check is 2192, the blue LED of step column 16, so the drawing
// order holds indices 0 through 2192.
constexpr int kStandaloneControls = 2193;

using EditorLayoutTest = LayoutTest;

// Gives the image id of a picture control, or -1 when the control draws no bitmap or its bitmap
// has no data, so knobs, menus and text boxes compare unequal to every bitmap id.
int BitmapIdOf(const IControl* control)
{
  const auto* picture = dynamic_cast<const IBitmapControl*>(control);
  return picture && picture->GetBitmap().mData ? picture->GetBitmap().mData->Id() : -1;
}

// Checks the first and last control of each section by its index in the drawing order, its bound
// parameter or tag, its top-left corner and, where it has one, its picture.
TEST_F(EditorLayoutTest, ControlsLieInDrawingOrderAtTheirPlacesWithTheirBindings)
{
  ASSERT_EQ(mGraphics->NControls(), kStandaloneControls);
  EXPECT_EQ(BitmapIdOf(List(0)), kBitmapBack);
  EXPECT_NE(dynamic_cast<IMVPresetMenu*>(List(1)), nullptr);
  EXPECT_EQ(List(1)->GetRECT(), IRECT(16, 58, 240, 114));
  const auto* version = dynamic_cast<ITextControl*>(List(6));
  ASSERT_NE(version, nullptr);
  // The version box shows the product version text with ".D" appended, aligned to the near side in
  // Verdana.
  EXPECT_EQ(std::string(version->GetTextString()), std::string(kProductVersionText) + ".D");
  EXPECT_EQ(version->GetText().mAlign, IText::kAlignNear);
  EXPECT_STREQ(version->GetText().mFont, "Verdana");
  EXPECT_TRUE(mGraphics->TooltipsEnabled());

  // One expected control: its index in the drawing order, its parameter index or tag (-1 for the
  // LEDs, which are bound to nothing), its left and top edge, and its bitmap id, where -1 skips
  // the picture check.
  struct Entry
  {
    int mList;
    int mParam;
    int mX, mY;
    int mBitmap;
  };
  // The first and last of every section, and the controls the refresh reaches.
  const Entry entries[] = {
    {2, kTagPrevProgram, 16, 55, kBitmapPrev},
    {3, kTagNextProgram, 66, 55, kBitmapNext},
    {4, kTagOptionMenu, 136, 55, -1},
    {5, kTagMidiLearn, 191, 54, kBitmapLearn},
    {7, kSynthOnOff, 396, 20, kBitmapSwitch2Horiz},
    {8, kSynthMasterTune, 268, 64, -1},
    {11, kSynthOctave, 380, 64, kBitmapSwitch3Orange},
    {22, kSynthVolume, 832, 64, -1},
    {23, kTagBankSelectMode, 224, 131, -1},
    {24, kTagShowBank, 384, 130, kBitmapButton},
    {25, kBankEnable, 387, 150, kBitmapButtonChain},
    {26, -1, 396, 170, kBitmapLed},
    {27, -1, 396, 170, kBitmapLedBlue},
    {84, kTagShowBank - 15, 834, 130, kBitmapButton},
    {85, kBankEnable + 15, 837, 150, kBitmapButtonChain},
    {87, -1, 846, 170, kBitmapLedBlue},
    {88, kControlA, 16, 452, -1},
    {89, kControlB, 16, 504, -1},
    {90, kTempo, 20, 596, -1},
    {91, kSwing, 198, 600, -1},
    {92, kTagPlay, 254, 598, kBitmapButtonPlay},
    {93, kTagRewind, 310, 598, kBitmapButtonReset},
    {94, kTagRecord, 372, 598, kBitmapButtonRecord},
    {95, kResetOnPlay, 418, 601, kBitmapButtonBig},
    {96, kLoop, 450, 601, kBitmapButtonBig},
    {97, kTagMode, 494, 601, kBitmapButtonBig},
    {101, kTagMode - 4, 622, 601, kBitmapButtonBig},
    {104, kNoteToTranspose, 730, 601, kBitmapButtonBig},
    {105, kPivotKey, 782, 608, -1},
    {106, kMidiChannel, 830, 608, -1},
    {107, kTagRowMenuSkip, 16, 196, -1},
    {111, kTagRowMenuGate, 16, 400, -1},
    {112, kTagRowMenuMute, 16, 548, -1},
    {113, kStepSkip, 114, 196, -1},
    {114, kStepPitch, 110, 236, -1},
    {117, kStepGate, 110, 392, -1},
    {120, kStepMute, 113, 547, kBitmapButtonMute},
    {113 + 8 * 17, kStepSkip + 17, 114 + 48, 196, -1},
    {2153, kStepSkip + 255, 834, 196, -1},
    {2160, kStepMute + 255, 833, 547, kBitmapButtonMute},
    {2161, -1, 122, 220, kBitmapLed},
    {2162, -1, 122, 220, kBitmapLedBlue},
    {2192, -1, 842, 220, kBitmapLedBlue},
  };
  // SCOPED_TRACE names the list index in every failure, since many entries share a parameter kind.
  for (const Entry& e : entries)
  {
    SCOPED_TRACE(e.mList);
    const IControl* control = List(e.mList);
    EXPECT_EQ(control->GetParamIdx(), e.mParam);
    EXPECT_EQ(control->GetRECT().L, e.mX);
    EXPECT_EQ(control->GetRECT().T, e.mY);
    if (e.mBitmap >= 0)
    {
      EXPECT_EQ(BitmapIdOf(control), e.mBitmap);
    }
  }
}

TEST_F(EditorLayoutTest, TableHoldsTheControlsTheRefreshReaches)
{
  // Each synthesizer parameter's table entry holds the control bound to that parameter, whatever
  // its place in the drawing order.
  for (int param = 0; param < kNumSynthParams; ++param)
    EXPECT_EQ(Table(kCtrlSynth + param)->GetParamIdx(), param);
  // "S: Volume" is created last but sits at its parameter's entry.
  EXPECT_EQ(Table(kSynthVolume), List(22));
  EXPECT_EQ(Table(18), nullptr);

  struct Entry
  {
    int mTable;
    int mList;
  };
  // Pairs a table entry with the drawing-order index the refresh must reach through it; mode
  // button 4 lies at 101 because the five mode buttons run from 97.
  const Entry entries[] = {{kCtrlControlA, 88}, {kCtrlControlB, 89}, {kCtrlTempo, 90},      {kCtrlPlay, 92},
                           {kCtrlRecord, 94},    {kCtrlMode, 97},     {kCtrlMode + 4, 101}, {kCtrlPivotKey, 105}};
  for (const Entry& e : entries)
    EXPECT_EQ(Table(e.mTable), List(e.mList)) << e.mTable;
  EXPECT_NE(dynamic_cast<IMVTempoControl*>(Table(kCtrlTempo)), nullptr);
  // Each bank takes four drawing-order slots from 24 on: button, chain button, red LED, blue LED.
  // Bank 15 gives 84, 85, 86 and 87, which matches the layout entries.
  for (int bank = 0; bank < kNumBanks; ++bank)
  {
    EXPECT_EQ(Table(kCtrlBankButton + bank), List(24 + 4 * bank));
    EXPECT_EQ(Table(kCtrlBankLed + bank), List(26 + 4 * bank));
    EXPECT_EQ(Table(kCtrlBankLedBlue + bank), List(27 + 4 * bank));
  }

  // The two arrays run in parallel: row k's table block and the parameter block its controls bind
  // to, in the order the eight controls of a step are drawn.
  const int rows[] = {kCtrlStepSwitch, kCtrlStepPitch, kCtrlStepOctave,   kCtrlStepVelocity,
                      kCtrlStepGate,   kCtrlStepControlA, kCtrlStepControlB, kCtrlStepMute};
  const int params[] = {kStepSkip,     kStepPitch,    kStepOctave,   kStepVelocity,
                        kStepGate,     kStepControlA, kStepControlB, kStepMute};
  // Each step's eight controls follow one another from index 113. Step 255, row 7 gives 113 + 2040
  // + 7 = 2160. The x position repeats per bank, 110 + 48 * (step % 16). The skip switch sits 4
  // pixels right of that and the mute button 3, so step 255's switch is at 830 + 4 = 834.
  for (int step = 0; step < kNumSteps; ++step)
  {
    for (int k = 0; k < 8; ++k)
    {
      const IControl* control = Table(rows[k] + step);
      ASSERT_EQ(control, List(113 + 8 * step + k)) << "step " << step << " row " << k;
      EXPECT_EQ(control->GetParamIdx(), params[k] + step);
      EXPECT_EQ(control->GetRECT().L - (k == 0 ? 4 : k == 7 ? 3 : 0), 110 + 48 * (step % kStepsPerBank));
    }
    // The switch is numbered by its column within the bank, 1 to 16, so step 37 shows 6.
    EXPECT_EQ(static_cast<IMVStepControl*>(Table(kCtrlStepSwitch + step))->GetNumber(), step % kStepsPerBank + 1);
  }
  EXPECT_EQ(Table(kCtrlStepSwitch + 255)->GetRECT(), IRECT(834, 196, 854, 210));
  // The step LEDs exist once per column, not per step, red and blue alternating from index 2161.
  for (int column = 0; column < kStepsPerBank; ++column)
  {
    EXPECT_EQ(Table(kCtrlStepLed + column), List(2161 + 2 * column));
    EXPECT_EQ(Table(kCtrlStepLedBlue + column), List(2162 + 2 * column));
  }

  // The gate knobs keep the fixed wheel gearing; the others move by their parameter's step.
  const auto* pitch = static_cast<IMVKnobMultiControlText*>(Table(kCtrlStepPitch + 40));
  const auto* gate = static_cast<IMVKnobMultiControlText*>(Table(kCtrlStepGate + 40));
  const IParam* pitchParam = Plug().GetParam(kStepPitch + 40);
  // One wheel notch moves the pitch knob by exactly one parameter step, as a share of its range.
  EXPECT_DOUBLE_EQ(pitch->GetWheelGearing(), pitchParam->GetStep() / (pitchParam->GetMax() - pitchParam->GetMin()));
  EXPECT_EQ(gate->GetWheelGearing(), IMVKnobMultiControlText::kFineWheelGearing);
}

// Each row-label menu carries a fixed item count and opens as a popup from a plain click on the
// label.
TEST_F(EditorLayoutTest, RowMenusAndTargetBoxesHoldTheirItems)
{
  struct Row
  {
    int mList;
    int mTag;
    int mItems;
  };
  const Row rows[] = {{107, kTagRowMenuSkip, 13},    {108, kTagRowMenuPitch, 25}, {109, kTagRowMenuOctave, 7},
                      {110, kTagRowMenuVelocity, 9}, {111, kTagRowMenuGate, 12},  {112, kTagRowMenuMute, 13}};
  for (const Row& row : rows)
  {
    auto* menu = dynamic_cast<IMVOptionMenu*>(List(row.mList));
    ASSERT_NE(menu, nullptr) << row.mList;
    EXPECT_EQ(menu->GetParamIdx(), row.mTag);
    EXPECT_EQ(menu->GetMenu()->NItems(), row.mItems) << row.mTag;
    // The user meets the menu by clicking the row's label.
    EXPECT_EQ(ClickAndPick(CenterX(menu), CenterY(menu), {}), 1u);
    EXPECT_EQ(LastMenu().mItems.size(), static_cast<size_t>(row.mItems));
  }
  // The pitch menu has a separator between its transpose-down and transpose-up items.
  const IPopupMenu* pitch = static_cast<IMVOptionMenu*>(List(108))->GetMenu();
  EXPECT_STREQ(pitch->GetItem(12)->GetText(), "Transpose -1");
  EXPECT_TRUE(pitch->GetItem(13)->GetIsSeparator());
  EXPECT_STREQ(pitch->GetItem(14)->GetText(), "Transpose +1");
  const IPopupMenu* gate = static_cast<IMVOptionMenu*>(List(111))->GetMenu();
  // Item 3 of the gate menu is a value item that sets the row to 1.0, shown as "Set to Tie".
  const auto* tie = dynamic_cast<const ValuePopupMenuItem*>(gate->GetItem(3));
  ASSERT_NE(tie, nullptr);
  EXPECT_STREQ(tie->GetText(), "Set to Tie");
  EXPECT_EQ(tie->GetValue(), 1.0);

  // A right click on a target box opens its 11-item row menu, whose first item reads "Set to 0".
  for (const int box : {kCtrlControlA, kCtrlControlB})
  {
    auto* target = static_cast<IMVMidiCCControl*>(Table(box));
    EXPECT_EQ(target->GetRowMenu()->NItems(), 11);
    EXPECT_EQ(ClickAndPick(CenterX(target), CenterY(target), {}, IMouseMod(false, true)), 1u);
    EXPECT_EQ(ItemTexts(LastMenu().mItems).front(), "Set to 0");
  }
  // The two target boxes each own a menu of their own.
  EXPECT_NE(static_cast<IMVMidiCCControl*>(Table(kCtrlControlA))->GetRowMenu(),
            static_cast<IMVMidiCCControl*>(Table(kCtrlControlB))->GetRowMenu());
}

TEST_F(EditorLayoutTest, AfterConstructionBankOneIsShownLitAndAlone)
{
  EXPECT_EQ(Plug().GetShownBank(), 0);
  EXPECT_EQ(VisibleBanks(), std::vector<int>{0});
  EXPECT_EQ(LitBankButtons(), std::vector<int>{0});
  for (int bank = 0; bank < kNumBanks; ++bank)
    EXPECT_EQ(static_cast<IMVSwitchControl*>(Table(kCtrlBankButton + bank))->GetCaption(), std::to_string(bank + 1));
  // Neither block of 32 LED entries has a visible control before anything has played.
  EXPECT_TRUE(Visible(kCtrlBankLed, 32).empty());
  EXPECT_TRUE(Visible(kCtrlStepLed, 32).empty());
  // Only the forward mode's button starts lit, matching the default mode.
  for (int mode = 0; mode < kNumModes; ++mode)
    EXPECT_EQ(Table(kCtrlMode + mode)->GetValue(), mode == kModeForward ? 1.0 : 0.0);
  EXPECT_FALSE(Table(kCtrlPivotKey)->IsGrayed());
}

TEST_F(EditorLayoutTest, AProgramShowsItsModeButtonAndDimsThePivotBoxWhileNotesTranspose)
{
  // A mode button counts as lit when its value is at least 0.5.
  const auto litModes = [this] {
    std::vector<int> lit;
    for (int mode = 0; mode < kNumModes; ++mode)
      if (Table(kCtrlMode + mode)->GetValue() >= 0.5)
        lit.push_back(mode);
    return lit;
  };
  IControl* pivot = Table(kCtrlPivotKey);
  // Program 1 gets the random mode and Note->Transpose while program 0 keeps its defaults, so the
  // change back to 0 must undo both on screen.
  Plug().ChangeProgram(1);
  SetFromGUI(kMode, kModeRandom);
  SetFromGUI(kNoteToTranspose, 1.0);
  Plug().ChangeProgram(0);
  EXPECT_EQ(litModes(), std::vector<int>{kModeForward});
  EXPECT_FALSE(pivot->IsGrayed());

  // Loading program 1 on the GUI thread lights its mode and dims the pivot box with no tick
  // needed.
  Plug().ChangeProgram(1);
  EXPECT_EQ(litModes(), std::vector<int>{kModeRandom});
  EXPECT_TRUE(pivot->IsGrayed());
  // Dimmed, the box takes no clicks.
  EXPECT_EQ(ClickAndPick(CenterX(pivot), CenterY(pivot), {0, 0}), 0u);

  // Turning Note->Transpose off from the GUI clears the dimming at once, and the box opens its
  // menu again.
  SetFromGUI(kNoteToTranspose, 0.0);
  EXPECT_FALSE(pivot->IsGrayed());
  EXPECT_EQ(ClickAndPick(CenterX(pivot), CenterY(pivot), {}), 1u);
}

TEST_F(EditorLayoutTest, AClickAtAStepReachesTheShownBankOnly)
{
  // The controls of later banks lie over bank 1's in the drawing order, hidden.
  const IControl* firstSwitch = Table(kCtrlStepSwitch + 0);
  const IControl* firstMute = Table(kCtrlStepMute + 0);
  const auto skip = [this](int step) { return Plug().GetParam(kStepSkip + step)->Bool(); };
  const auto mute = [this](int step) { return Plug().GetParam(kStepMute + step)->Bool(); };

  // At bank 1's first column, the hidden controls of later banks lie above, yet the click reaches
  // step 0 only.
  ClickOn(firstSwitch);
  ClickOn(firstMute);
  EXPECT_TRUE(skip(0));
  EXPECT_TRUE(mute(0));
  // Step 240 is bank 16's first step, drawn at the same place as step 0.
  EXPECT_FALSE(skip(240));
  EXPECT_FALSE(mute(240));

  ClickOn(Table(kCtrlBankButton + 15));
  EXPECT_EQ(Plug().GetShownBank(), 15);
  EXPECT_EQ(VisibleBanks(), std::vector<int>{15});
  EXPECT_EQ(LitBankButtons(), std::vector<int>{15});
  // With bank 16 shown, the same point now toggles step 240, and step 0 keeps the skip it got
  // before.
  ClickOn(firstSwitch);
  EXPECT_TRUE(skip(240));
  EXPECT_TRUE(skip(0));
}

} // namespace
