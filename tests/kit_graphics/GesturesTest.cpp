// The user's gestures as the host hears of them: a press on a control bound to a parameter,
// until its release, and each wheel turn, is wrapped in begin and end edit around the
// changes it makes; a menu that the press opens ends the gesture when it closes.

#include <functional>
#include <sstream>
#include <string>

#include "GraphicsFixture.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/graphics/controls/IKnobControl.h"
#include "kit/graphics/controls/ISwitchControl.h"

namespace {

// A box that opens a menu of the parameter's three texts on a press and sets the pick.
class MenuBox : public IControl
{
public:
  MenuBox(IPlugBase* plug, const IRECT& rect, int paramIdx) : IControl(plug, rect, paramIdx) {}
  bool Draw(IGraphics*) override { return true; }
  void OnMouseDown(int, int, const IMouseMod&) override
  {
    IPopupMenu menu;
    for (const char* text : {"Sine", "Square", "Saw"})
      menu.AddItem(text);
    if (IPopupMenu* picked = GetGUI()->CreateIPopupMenu(menu, mRECT))
      SetValueFromUserInput(GetParam()->GetNormalized(picked->GetChosenItemIdx()));
  }
};

// A knob that the wheel turns by a tenth of its range per notch.
class WheelKnob : public IKnobControl
{
public:
  using IKnobControl::IKnobControl;
  void OnMouseWheel(int, int, const IMouseMod&, int d) override { SetValueFromUserInput(mValue + 0.1 * d); }
};

// The log with the repeated changes of one gesture written once ("b0 g0 g0 e0 " gives
// "b0 g0 e0 "): how many steps a drag takes is the knob's business.
std::string OncePerChange(const std::string& log)
{
  std::istringstream in(log);
  std::string token, last, result;
  while (in >> token)
  {
    if (token != last)
      result += token + " ";
    last = token;
  }
  return result;
}

using GesturesTest = GraphicsTest;

TEST_F(GesturesTest, BeginAndEndEditWrapEachGestureOnAParameterControl)
{
  mGraphics->AttachControl(new ISwitchControl(&mPlug, 100, 100, 3, mGraphics->LoadIBitmap(kTestSwitch2, "", 2)));
  mGraphics->AttachControl(new WheelKnob(&mPlug, IRECT(200, 200, 232, 248), 0));
  mGraphics->AttachControl(new MenuBox(&mPlug, IRECT(300, 100, 360, 120), 2));
  mGraphics->AttachControl(new IBitmapControl(&mPlug, 400, 400, -1, mGraphics->LoadIBitmap(kTestKnob, "", 65)));

  struct Case
  {
    const char* mGesture;
    std::function<void()> mDo;
    const char* mHostHears;
  };
  const Case cases[] = {
    {"click on a switch", [&] { mHeadless->Click(105, 105); }, "b3 g3 e3 "},
    {"drag on a knob", [&] { mHeadless->Drag(210, 240, 210, 200); }, "b0 g0 e0 "},
    {"wheel on a knob", [&] { mHeadless->Wheel(210, 220, 1); }, "b0 g0 e0 "},
    {"click on a picture without a parameter", [&] { mHeadless->Click(410, 410); }, ""},
    {"press that opens a menu, which ends the gesture before the release",
     [&] {
       mHeadless->QueueMenuPick({2});
       mHeadless->MouseDown(310, 110);
       mPlug.mHostLog += "| ";
       mHeadless->MouseUp(310, 110);
     },
     "b2 g2 e2 | "},
    {"menu dismissed", [&] { mHeadless->Click(310, 110); }, "b2 e2 "},
    {"window closed while a knob is held",
     [&] {
       mHeadless->MouseDown(210, 220);
       mGraphics->CloseWindow();
       mGraphics->OpenWindow(nullptr);
     },
     "b0 e0 "},
  };
  ASSERT_NE(mGraphics->OpenWindow(nullptr), nullptr);
  for (const Case& c : cases)
  {
    mPlug.mHostLog.clear();
    c.mDo();
    EXPECT_EQ(OncePerChange(mPlug.mHostLog), c.mHostHears) << c.mGesture;
  }
}

} // namespace
