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

constexpr int kCaptionCapacity = 8;

} // namespace

void Gantrix::AttachToEditor(IControl* control)
{
  mEditorGraphics->AttachControl(control);
}

IControl* Gantrix::AddControl(const ControlSpec& spec, const char* caption)
{
  return PlaceControl(MakeControl(this, mEditorGraphics, spec, caption), spec);
}

IControl* Gantrix::PlaceControl(IControl* control, const ControlSpec& spec)
{
  if (spec.mTable != kNoTable)
    mControlTable[spec.mTable] = control;
  AttachToEditor(control);
  if (spec.mKind == EControlKind::kLed)
    control->Hide(true);
  return control;
}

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

  mPresetMenu = new IMVPresetMenu(this, kProgramNumberBox, kProgramNameBox);
  AttachToEditor(mPresetMenu);
  for (const ControlSpec& spec : kHeaderControls)
  {
    IControl* control = AddControl(spec);
    if (spec.mKind == EControlKind::kLearnButton)
      mLearnSwitch = control;
  }

  for (const ControlSpec& spec : kSynthControls)
    AddControl(spec);

  AddControl(kBankSelectModeBox);
  for (int bank = 0; bank < kNumBanks; ++bank)
  {
    char caption[kCaptionCapacity];
    std::snprintf(caption, sizeof caption, "%i", bank + 1);
    for (const ControlSpec& spec : kBankControls)
      AddControl(Repeated(spec, bank, kBankSpacing * bank), caption);
  }

  // Only the plug-in follows a host's tempo and position.
  if constexpr (!kStandaloneBuild)
    for (const ControlSpec& spec : kHostSyncControls)
      AddControl(spec);

  for (const ControlSpec& spec : kLowerControls)
    AddControl(spec);
  UpdateModeButtons();
  UpdatePivotKeyControl();

  for (const RowMenuSpec& row : kRowMenus)
  {
    auto* menu = new IMVOptionMenu(this, row.mRect, row.mTag);
    AddRowMenuItems(menu->GetMenu(), row.mTag);
    if (row.mTag == kTagRowMenuMute)
      for (const int box : {kCtrlControlA, kCtrlControlB})
        AddControllerRowMenuItems(static_cast<IMVMidiCCControl*>(mControlTable[box])->GetRowMenu());
    AttachToEditor(menu);
  }

  {
    WDL_MutexLock lock(GetMutex());
    mShownBank = 0;
  }
  UpdateBankButtons();
  CreateStepGrid();
  UpdateStepControlsVisibility();
}
