#pragma once
// One editor control attached alone to a real plug-in object's graphics object, on the
// headless window system: scripted clicks, menu picks and typing, what was drawn and which
// menus were shown, and the MIDI the engine sends when it plays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

class MenuControlTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    mGraphics = Plug().GetEditorGraphics();
    mHeadless = IGraphicsHeadless::Install(mGraphics);
  }

  Gantrix& Plug() { return mRig.Plug(); }

  template <class Control>
  Control* Attach(Control* control)
  {
    mIndex = mGraphics->AttachControl(control);
    return control;
  }

  // A host moves a parameter to a plain value; the controls follow at once.
  void SetFromHost(int paramIdx, double value)
  {
    Plug().SetParameterFromHost(paramIdx, Plug().GetParam(paramIdx)->GetNormalized(value));
  }

  // Redraws the whole editor and returns what the attached control drew.
  std::vector<IDrawRecord> Draw()
  {
    mHeadless->mDrawLog.clear();
    mGraphics->DrawAll();
    std::vector<IDrawRecord> drawn;
    for (const IDrawRecord& record : mHeadless->mDrawLog)
      if (record.mControl == mIndex)
        drawn.push_back(record);
    return drawn;
  }

  std::vector<std::string> DrawnTexts()
  {
    std::vector<std::string> texts;
    for (const IDrawRecord& record : Draw())
      if (record.mKind == IDrawRecord::kText)
        texts.push_back(record.mText);
    return texts;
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
  IGraphics* mGraphics = nullptr;
  IGraphicsHeadless* mHeadless = nullptr;
  int mIndex = -1;
};
