#pragma once
// A real plug-in object (the stand-alone build through its factory, driven block by block
// by SequencerRig, from a bank of Init programs) and its own editor graphics object on the
// headless window system, window open, bitmap table loaded. Tests attach editor controls
// to it one at a time, as the layout does, and drive them with the synthetic mouse, wheel
// and menu picks; what a control drew is read from the draw log or the frame buffer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/Bitmaps.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit/graphics/controls/IControl.h"
#include "support/SequencerRig.h"

class EditorFixture : public ::testing::Test
{
protected:
  // A band along the top of the editor where the layout places no control: a test control
  // put there is the only one under the mouse.
  static constexpr int kSpareLeft = 440;
  static constexpr int kSpareTop = 0;
  static constexpr int kSpareRight = 884;
  static constexpr int kSpareBottom = 60;

  void SetUp() override
  {
    mGraphics = Plug().GetEditorGraphics();
    ASSERT_NE(mGraphics, nullptr);
    ASSERT_EQ(Plug().GetGUI(), mGraphics);
    mHeadless = IGraphicsHeadless::Install(mGraphics);
    ASSERT_NE(mGraphics->OpenWindow(nullptr), nullptr);
    LoadBitmaps(mGraphics);
    // The background picture, which the layout attaches first: drawings over it show
    // whether a control leaves it unchanged.
    if (mGraphics->NControls() == 0)
      mGraphics->AttachBackground(kBitmapBack, "resources/img/back.png");
  }

  Gantrix& Plug() { return mRig.Plug(); }

  // Hands the control to the graphics object (which owns it from then on).
  template <class T>
  T* Attach(T* control)
  {
    mGraphics->AttachControl(control);
    return control;
  }

  int IndexOf(const IControl* control) const
  {
    for (int i = 0; i < mGraphics->NControls(); ++i)
      if (mGraphics->GetControl(i) == control)
        return i;
    return -1;
  }

  // Draws the whole editor; the drawing calls this control made, in order.
  std::vector<IDrawRecord> DrawnBy(const IControl* control)
  {
    mHeadless->mDrawLog.clear();
    mGraphics->DrawAll();
    return RecordsOf(control);
  }
  // The drawing calls of this control in the log since it was last cleared.
  std::vector<IDrawRecord> RecordsOf(const IControl* control) const
  {
    std::vector<IDrawRecord> records;
    const int index = IndexOf(control);
    for (const IDrawRecord& record : mHeadless->mDrawLog)
      if (record.mControl == index)
        records.push_back(record);
    return records;
  }
  // The bitmap frames the control drew, in order.
  std::vector<int> FramesDrawnBy(const IControl* control)
  {
    std::vector<int> frames;
    for (const IDrawRecord& record : DrawnBy(control))
      if (record.mKind == IDrawRecord::kBitmap)
        frames.push_back(record.mFrame);
    return frames;
  }
  // The texts the control drew, run together ("" for none).
  std::string TextDrawnBy(const IControl* control)
  {
    std::string text;
    for (const IDrawRecord& record : DrawnBy(control))
      if (record.mKind == IDrawRecord::kText)
        text += record.mText;
    return text;
  }

  // The centre of the control's mouse area.
  static int CenterX(const IControl* control) { return (control->GetTargetRECT().L + control->GetTargetRECT().R) / 2; }
  static int CenterY(const IControl* control) { return (control->GetTargetRECT().T + control->GetTargetRECT().B) / 2; }
  void ClickOn(const IControl* control, IMouseMod mod = IMouseMod(true))
  {
    mHeadless->Click(CenterX(control), CenterY(control), mod);
  }
  void DoubleClickOn(const IControl* control, IMouseMod mod = IMouseMod(true))
  {
    mHeadless->DoubleClick(CenterX(control), CenterY(control), mod);
  }
  void WheelOn(const IControl* control, int notches, IMouseMod mod = IMouseMod())
  {
    mHeadless->Wheel(CenterX(control), CenterY(control), notches, mod);
  }

  SequencerRig mRig;
  IGraphics* mGraphics = nullptr; // the plug-in's own; it owns the attached controls
  IGraphicsHeadless* mHeadless = nullptr;
};
