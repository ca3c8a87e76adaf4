// The stock controls and the mouse rules of the graphics object, on the headless window
// system.

#include <cmath>
#include <string>

#include "GraphicsFixture.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/graphics/controls/IContactControl.h"
#include "kit/graphics/controls/IKnobControl.h"
#include "kit/graphics/controls/ISwitchControl.h"
#include "kit/graphics/controls/ISwitchFramesControl.h"
#include "kit/plug/IParam.h"

namespace {

// Records what reaches it.
class ProbeControl : public IControl
{
public:
  ProbeControl(IPlugBase* plug, const IRECT& rect, bool dblAsSingle = false) : IControl(plug, rect)
  {
    mDblAsSingleClick = dblAsSingle;
  }
  void OnMouseDown(int, int, const IMouseMod& mod) override { mEvents += mod.R ? "R" : "D"; }
  void OnMouseUp(int, int, const IMouseMod&) override { mEvents += "U"; }
  void OnMouseDblClick(int, int, const IMouseMod&) override { mEvents += "2"; }
  void OnMouseDrag(int, int, int dX, int dY, const IMouseMod&) override
  {
    mEvents += "M";
    mDragX += dX;
    mDragY += dY;
  }
  void OnMouseWheel(int, int, const IMouseMod&, int d) override { mWheel += d; }
  bool Draw(IGraphics*) override { return true; }

  std::string mEvents;
  int mDragX = 0, mDragY = 0, mWheel = 0;
};

using ControlsTest = GraphicsTest;

TEST_F(ControlsTest, FrameFollowsValue)
{
  struct Case
  {
    double mValue;
    int mFrames;
    int mFrame;
  };
  const Case cases[] = {{0.0, 65, 1},  {1.0, 65, 65}, {0.5, 65, 33}, {0.49, 2, 1}, {0.5, 2, 2},
                        {1.7, 65, 65}, {-1.0, 3, 1},  {0.3, 1, 1},   {0.75, 3, 3}, {0.74, 3, 2},
                        {std::nan(""), 65, 1}, {1e300, 65, 65}, {-1e300, 65, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(IBitmapControl::FrameForValue(c.mValue, c.mFrames), c.mFrame) << c.mValue << " of " << c.mFrames;
}

TEST_F(ControlsTest, KnobDragSweepsRangeOverFourTimesItsHeight)
{
  // A 48-pixel-high knob: 192 pixels up sweep the whole range, ten times finer with Shift
  // or Ctrl; moving down lowers the value; every move is pushed to the plug-in.
  auto* knob = new IKnobControl(&mPlug, IRECT(100, 300, 132, 348), 0);
  mGraphics->AttachControl(knob);

  mHeadless->Drag(110, 340, 110, 148);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 1.0);
  ASSERT_FALSE(mPlug.mFromGUI.empty());
  EXPECT_EQ(mPlug.mFromGUI.back().mParamIdx, 0);
  EXPECT_DOUBLE_EQ(mPlug.mFromGUI.back().mValue, 1.0);
  EXPECT_DOUBLE_EQ(mPlug.GetParam(0)->Value(), 1.0);

  mHeadless->Drag(110, 310, 110, 310 + 96);
  EXPECT_NEAR(knob->GetValue(), 0.5, 1e-12);
  mHeadless->Drag(110, 310, 110, 310 - 192, 8, IMouseMod(true, false, true));
  EXPECT_NEAR(knob->GetValue(), 0.6, 1e-12);
  mHeadless->Drag(110, 310, 110, 310 - 192, 8, IMouseMod(true, false, false, true));
  EXPECT_NEAR(knob->GetValue(), 0.7, 1e-12);
}

TEST_F(ControlsTest, SwitchStepsAndWraps)
{
  const IBitmap three = mGraphics->LoadIBitmap(kTestSwitch3, "switch3.png", 3);
  auto* sw = new ISwitchControl(&mPlug, 10, 10, 0, three);
  mGraphics->AttachControl(sw);
  EXPECT_EQ(sw->GetRECT(), IRECT(10, 10, 20, 40));
  std::vector<double> values;
  for (int i = 0; i < 4; ++i)
  {
    mHeadless->Click(15, 15);
    values.push_back(sw->GetValue());
  }
  EXPECT_EQ(values, (std::vector<double>{0.5, 1.0, 0.0, 0.5}));

  // A double-click is a second click: a two-frame switch toggles twice.
  const IBitmap two = mGraphics->LoadIBitmap(kTestSwitch2, "switch2.png", 2);
  auto* toggle = new ISwitchControl(&mPlug, 100, 10, 3, two);
  mGraphics->AttachControl(toggle);
  mPlug.mFromGUI.clear();
  mHeadless->DoubleClick(105, 12);
  EXPECT_EQ(toggle->GetValue(), 0.0);
  ASSERT_EQ(mPlug.mFromGUI.size(), 2u);
  EXPECT_EQ(mPlug.mFromGUI[0].mValue, 1.0);
  EXPECT_EQ(mPlug.mFromGUI[1].mValue, 0.0);
}

TEST_F(ControlsTest, FrameBandSwitchTakesTheBandClicked)
{
  const IBitmap three = mGraphics->LoadIBitmap(kTestSwitch3, "switch3.png", 3);
  auto* sw = new ISwitchFramesControl(&mPlug, 50, 60, 0, three);
  mGraphics->AttachControl(sw);
  const std::pair<int, double> cases[] = {{60, 0.0}, {69, 0.0}, {70, 0.5}, {79, 0.5}, {80, 1.0}, {89, 1.0}, {65, 0.0}};
  for (const auto& [y, expected] : cases)
  {
    mHeadless->Click(55, y);
    EXPECT_EQ(sw->GetValue(), expected) << "y " << y;
  }
}

TEST_F(ControlsTest, ContactIsOnWhileHeldAndGoesUpWhenReleasedElsewhere)
{
  const IBitmap two = mGraphics->LoadIBitmap(kTestSwitch2, "switch2.png", 2);
  auto* key = new IContactControl(&mPlug, 10, 10, 3, two);
  mGraphics->AttachControl(key);

  mHeadless->MouseDown(12, 12);
  EXPECT_EQ(key->GetValue(), 1.0);
  mHeadless->MouseUp(12, 12);
  EXPECT_EQ(key->GetValue(), 0.0);
  ASSERT_EQ(mPlug.mFromGUI.size(), 2u);

  // Pressed, then released over empty space: no stuck key.
  mHeadless->AdvanceTime(1000);
  mHeadless->MouseDown(12, 12);
  mHeadless->MouseMove(500, 500);
  mHeadless->MouseUp(500, 500);
  EXPECT_EQ(key->GetValue(), 0.0);
  EXPECT_EQ(mPlug.mFromGUI.back().mValue, 0.0);
}

TEST_F(ControlsTest, ClicksGoToTheLastVisibleUngreyedControl)
{
  auto* below = new ProbeControl(&mPlug, IRECT(0, 0, 100, 100));
  auto* above = new ProbeControl(&mPlug, IRECT(50, 50, 150, 150));
  mGraphics->AttachControl(below);
  mGraphics->AttachControl(above);

  mHeadless->Click(60, 60);
  EXPECT_EQ(above->mEvents, "DU");
  EXPECT_EQ(below->mEvents, "");

  above->Hide(true);
  mHeadless->Click(60, 60);
  EXPECT_EQ(below->mEvents, "DU");

  above->Hide(false);
  above->GrayOut(true);
  mHeadless->Click(60, 60);
  EXPECT_EQ(below->mEvents, "DUDU");
  EXPECT_EQ(mGraphics->GetMouseControlIdx(60, 60), 0);

  // The release goes to the control under the pointer, the drag to the pressed one.
  above->GrayOut(false);
  mHeadless->Drag(60, 60, 20, 20, 2);
  EXPECT_EQ(above->mEvents, "DUDMM");
  EXPECT_EQ(above->mDragX, -40);
  EXPECT_EQ(above->mDragY, -40);
  EXPECT_EQ(below->mEvents, "DUDUU");
}

TEST_F(ControlsTest, DoubleClickRules)
{
  auto* probe = new ProbeControl(&mPlug, IRECT(0, 0, 50, 50));
  auto* single = new ProbeControl(&mPlug, IRECT(100, 0, 150, 50), true);
  mGraphics->AttachControl(probe);
  mGraphics->AttachControl(single);

  mHeadless->DoubleClick(10, 10);
  EXPECT_EQ(probe->mEvents, "DU2U");
  mHeadless->DoubleClick(110, 10);
  EXPECT_EQ(single->mEvents, "DUDU");

  // Too slow, or a third click in a row: single clicks.
  probe->mEvents.clear();
  mHeadless->Click(10, 10);
  mHeadless->AdvanceTime(IGraphics::kDoubleClickMs + 1);
  mHeadless->MouseDown(10, 10);
  EXPECT_EQ(probe->mEvents, "DUD");
  mHeadless->MouseUp(10, 10);
  probe->mEvents.clear();
  mHeadless->DoubleClick(10, 10);
  mHeadless->MouseDown(10, 10);
  EXPECT_EQ(probe->mEvents, "DU2UD");
  mHeadless->MouseUp(10, 10);

  // The kit's double-click restores the default value and pushes it.
  auto* knob = new IKnobControl(&mPlug, IRECT(200, 200, 232, 248), 1);
  mGraphics->AttachControl(knob);
  knob->SetValueFromPlug(mPlug.GetParam(1)->GetNormalized());
  mHeadless->Drag(210, 210, 210, 150);
  ASSERT_NE(knob->GetValue(), knob->GetDefaultValue());
  mHeadless->DoubleClick(210, 210);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 100.0 / 127.0);
  EXPECT_DOUBLE_EQ(mPlug.GetParam(1)->Value(), 100.0);
}

TEST_F(ControlsTest, WheelGoesToTheControlUnderThePointer)
{
  auto* probe = new ProbeControl(&mPlug, IRECT(0, 0, 50, 50));
  mGraphics->AttachControl(probe);
  mHeadless->Wheel(10, 10, 2);
  mHeadless->Wheel(10, 10, -3);
  mHeadless->Wheel(80, 80, 5);
  EXPECT_EQ(probe->mWheel, -1);
}

TEST_F(ControlsTest, ValuesFromPlugAndUser)
{
  auto* knob = new IKnobControl(&mPlug, IRECT(0, 0, 32, 48), 0);
  mGraphics->AttachControl(knob);
  EXPECT_LT(knob->GetDefaultValue(), 0.0);

  // The first value from the plug-in becomes the default; nothing goes back.
  knob->SetValueFromPlug(0.25);
  knob->SetValueFromPlug(0.75);
  EXPECT_EQ(knob->GetDefaultValue(), 0.25);
  EXPECT_EQ(knob->GetValue(), 0.75);
  EXPECT_TRUE(mPlug.mFromGUI.empty());

  // From the user: only a change is pushed.
  knob->SetValueFromUserInput(0.75);
  EXPECT_TRUE(mPlug.mFromGUI.empty());
  knob->SetValueFromUserInput(0.5);
  ASSERT_EQ(mPlug.mFromGUI.size(), 1u);
  EXPECT_EQ(mPlug.mFromGUI[0].mValue, 0.5);

  // SetDirty clamps; a negative index binds nothing.
  auto* unbound = new ProbeControl(&mPlug, IRECT(0, 0, 1, 1));
  mGraphics->AttachControl(unbound);
  unbound->SetValueFromUserInput(3.0);
  EXPECT_EQ(unbound->GetValue(), 1.0);
  EXPECT_EQ(mPlug.mFromGUI.size(), 1u);

  // The plug-in's values reach every control bound to the parameter.
  auto* second = new IKnobControl(&mPlug, IRECT(40, 0, 72, 48), 0);
  mGraphics->AttachControl(second);
  mGraphics->SetParameterFromPlug(0, 0.125, true);
  EXPECT_EQ(knob->GetValue(), 0.125);
  EXPECT_EQ(second->GetValue(), 0.125);
  mGraphics->SetParameterFromPlug(1, 127.0, false);
}

TEST_F(ControlsTest, RightClickPromptsForTheValueWhenEnabled)
{
  class PromptKnob : public IKnobControl
  {
  public:
    using IKnobControl::IKnobControl;
    void EnablePrompt() { mDisablePrompt = false; }
  };
  auto* shape = new PromptKnob(&mPlug, IRECT(0, 0, 32, 48), 2);
  auto* velocity = new PromptKnob(&mPlug, IRECT(100, 0, 132, 48), 1);
  mGraphics->AttachControl(shape);
  mGraphics->AttachControl(velocity);
  const IMouseMod right(false, true);

  // Disabled (the default): nothing opens.
  mHeadless->Click(10, 10, right);
  EXPECT_TRUE(mHeadless->mMenus.empty());

  // A parameter with display texts gets a menu of them, one with numbers a text entry.
  shape->EnablePrompt();
  velocity->EnablePrompt();
  mHeadless->QueueMenuPick({2});
  mHeadless->Click(10, 10, right);
  ASSERT_EQ(mHeadless->mMenus.size(), 1u);
  ASSERT_EQ(mHeadless->mMenus[0].mItems.size(), 3u);
  EXPECT_EQ(mHeadless->mMenus[0].mItems[2].mText, "Saw");
  EXPECT_EQ(mHeadless->mMenus[0].mItems[0].mFlags, IPopupMenuItem::kChecked);
  EXPECT_EQ(mPlug.GetParam(2)->Int(), 2);

  mHeadless->Click(110, 10, right);
  ASSERT_TRUE(mGraphics->TextEntryActive());
  EXPECT_EQ(mGraphics->GetTextEntry().Text(), "100");
  for (int i = 0; i < 3; ++i)
    mHeadless->Key(kKeyBackspace);
  mHeadless->Type("64");
  mHeadless->Key(kKeyEnter);
  EXPECT_EQ(mPlug.GetParam(1)->Int(), 64);
}

} // namespace
