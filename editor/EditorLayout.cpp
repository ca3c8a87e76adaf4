// The editor layout: every control of the editor, built once while the plug-in object is
// constructed (before the graphics object is attached to it), from LayoutTables.h.

#include <cstdio>

#include "editor/Bitmaps.h"
#include "editor/ControlFactory.h"
#include "editor/IMVMidiCCControl.h"
#include "editor/IMVOptionMenu.h"
#include "editor/IMVPresetMenu.h"
#include "editor/LayoutTables.h"
#include "editor/RowMenus.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/controls/IControl.h"

namespace {

// Holds a bank's caption, the bank number from 1 to 16 as text plus its terminator.
constexpr int kCaptionCapacity = 8;

} // namespace

void Gantrix::AttachToEditor(IControl* control)
{
  mEditorGraphics->AttachControl(control);
}

// MakeControl builds the control that entry describes, and PlaceControl then records and attaches
// it.
IControl* Gantrix::AddControl(const ControlEntry& entry, const char* caption)
{
  return PlaceControl(MakeControl(this, mEditorGraphics, entry, caption), entry);
}

// The refresh code finds controls only through mControlTable, so an entry without a table slot is
// attached but cannot be reached again.
IControl* Gantrix::PlaceControl(IControl* control, const ControlEntry& entry)
{
  if (entry.mTable != kNoTable)
    mControlTable[entry.mTable] = control;
  AttachToEditor(control);
  // LEDs start hidden; the refresh shows the ones that are lit.
  if (entry.mKind == EControlKind::kLed)
    control->Hide(true);
  return control;
}

// An index outside 0..kNumCtrls-1, such as -1, gives null instead of reading past the table.
IControl* Gantrix::GetTableControl(int index) const
{
  return index >= 0 && index < kNumCtrls ? mControlTable[index] : nullptr;
}

void Gantrix::CreateControls()
{
  IGraphics* graphics = mEditorGraphics;
  LoadBitmaps(graphics);
  mPresetMenu = nullptr;
  graphics->AttachBackground(kBitmapBack, "resources/img/back.png");
  graphics->EnableTooltips(true);

  // The preset menu is built outside the tables, so it takes no table slot.
  mPresetMenu = new IMVPresetMenu(this, kProgramNumberBox, kProgramNameBox);
  AttachToEditor(mPresetMenu);
  for (const ControlEntry& entry : kHeaderControls)
  {
    IControl* control = AddControl(entry);
    if (entry.mKind == EControlKind::kLearnButton)
      mLearnSwitch = control;
  }

  for (const ControlEntry& entry : kSynthControls)
    AddControl(entry);

  // Kept so that RefreshParamControls can set the box from the bank-select mode a program brings.
  mBankSelectBox = AddControl(kBankSelectModeBox);
  // Each bank repeats kBankControls, shifted by kBankSpacing per bank: bank 0 gets caption "1" and
  // no shift, and bank 15 gets "16" and 15 spacings.
  for (int bank = 0; bank < kNumBanks; ++bank)
  {
    char caption[kCaptionCapacity];
    std::snprintf(caption, sizeof caption, "%i", bank + 1);
    for (const ControlEntry& entry : kBankControls)
      AddControl(Repeated(entry, bank, kBankSpacing * bank), caption);
  }

  // Only a form with a host's transport offers to follow its tempo and position.
  if (HasHostClock())
    for (const ControlEntry& entry : kHostSyncControls)
      AddControl(entry);

  for (const ControlEntry& entry : kLowerControls)
    AddControl(entry);
  // These run once the mode buttons and pivot-key box exist, so both show the engine's state from
  // the start.
  UpdateModeButtons();
  UpdatePivotKeyControl();

  for (const RowMenuEntry& row : kRowMenus)
  {
    auto* menu = new IMVOptionMenu(this, row.mRect, row.mTag);
    AddRowMenuItems(menu->GetMenu(), row.mTag);
    // The mute row also fills the row menus of the Control A and B boxes, which must already be in
    // the table as IMVMidiCCControl.
    if (row.mTag == kTagRowMenuMute)
      for (const int box : {kCtrlControlA, kCtrlControlB})
        AddControllerRowMenuItems(static_cast<IMVMidiCCControl*>(mControlTable[box])->GetRowMenu());
    AttachToEditor(menu);
  }

  {
    // The shown bank is reset under the lock because other threads read it.
    WDL_MutexLock lock(GetMutex());
    mShownBank = 0;
  }
  UpdateBankButtons();
  // The step grid is built before its visibility is set, so that ShowStepPage finds its controls.
  CreateStepGrid();
  UpdateStepControlsVisibility();
}
