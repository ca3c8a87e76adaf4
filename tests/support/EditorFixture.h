#pragma once
// A real plug-in object (the stand-alone build through its factory, driven block by block
// by SequencerRig, from a bank of Init programs) and its own editor on the headless window
// system, window open. The test thread constructs the object and is the editor's GUI thread.
//
// By default the layout's own controls are set aside (hidden; the background stays), so a
// test attaches one control at the place the layout gives it and drives it alone with the
// synthetic mouse, wheel, menu picks and typing; a fixture that tests the layout itself
// keeps them (KeepLayout). What a control drew is read from the draw log or the frame
// buffer; the menus shown from the headless record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/Bitmaps.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IPopupMenu.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit/graphics/controls/IControl.h"
#include "support/SequencerRig.h"

using MenuItems = std::vector<IGraphicsHeadless::MenuItemRecord>;

inline std::vector<std::string> ItemTexts(const MenuItems& items)
{
  std::vector<std::string> texts;
  for (const auto& item : items)
    texts.push_back(item.mText);
  return texts;
}

// Positions of the checked items.
inline std::vector<int> CheckedItems(const MenuItems& items)
{
  std::vector<int> checked;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].mFlags & IPopupMenuItem::kChecked)
      checked.push_back(static_cast<int>(i));
  return checked;
}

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
    if (!KeepLayout())
      for (int i = 1; i < mGraphics->NControls(); ++i)
        mGraphics->GetControl(i)->Hide(true);
  }

  // True: the layout's controls stay as the layout made them.
  virtual bool KeepLayout() const { return false; }

  Gantrix& Plug() { return mRig.Plug(); }

  // Hands the control to the graphics object (which owns it from then on); Draw and
  // DrawnTexts read what it draws.
  template <class T>
  T* Attach(T* control)
  {
    mIndex = mGraphics->AttachControl(control);
    return control;
  }

  int IndexOf(const IControl* control) const
  {
    for (int i = 0; i < mGraphics->NControls(); ++i)
      if (mGraphics->GetControl(i) == control)
        return i;
    return -1;
  }

  // A host moves a parameter to a plain value; the controls follow at once.
  void SetFromHost(int paramIdx, double value)
  {
    Plug().SetParameterFromHost(paramIdx, Plug().GetParam(paramIdx)->GetNormalized(value));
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
    return RecordsOf(IndexOf(control));
  }
  std::vector<IDrawRecord> RecordsOf(int index) const
  {
    std::vector<IDrawRecord> records;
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

  // Redraws the whole editor; what the control attached last (mIndex) drew.
  std::vector<IDrawRecord> Draw()
  {
    mHeadless->mDrawLog.clear();
    mGraphics->DrawAll();
    return RecordsOf(mIndex);
  }
  std::vector<std::string> DrawnTexts()
  {
    std::vector<std::string> texts;
    for (const IDrawRecord& record : Draw())
      if (record.mKind == IDrawRecord::kText)
        texts.push_back(record.mText);
    return texts;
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
  // Clicks at (x, y) with a scripted pick ({} dismisses); returns how many menus showed.
  size_t ClickAndPick(int x, int y, std::vector<int> pick, IMouseMod mod = IMouseMod(true))
  {
    const size_t before = mHeadless->mMenus.size();
    mHeadless->QueueMenuPick(std::move(pick));
    mHeadless->Click(x, y, mod);
    return mHeadless->mMenus.size() - before;
  }
  const IGraphicsHeadless::MenuRecord& LastMenu() const { return mHeadless->mMenus.back(); }

  // Plays from the first step and returns the MIDI sent while the first note starts.
  std::vector<MidiEvent> PlayFirstStep()
  {
    mRig.ClearEvents();
    Plug().Start();
    mRig.Run(64);
    Plug().Stop();
    return mRig.Events();
  }

  SequencerRig mRig;
  IGraphics* mGraphics = nullptr; // the plug-in's own; it owns the attached controls
  IGraphicsHeadless* mHeadless = nullptr;
  int mIndex = -1; // the control attached last
};
