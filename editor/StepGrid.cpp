// The step grid: the controls of all 256 steps, bank over bank on the same 16 columns, and
// the column LEDs. Built once by the layout; the refresh shows one bank's controls at a time.

#include "editor/ControlFactory.h"
#include "editor/IMVStepControl.h"
#include "editor/LayoutTables.h"
#include "engine/Gantrix.h"

void Gantrix::CreateStepGrid()
{
  for (int bank = 0; bank < kNumBanks; ++bank)
  {
    for (int column = 0; column < kStepsPerBank; ++column)
    {
      const int step = bank * kStepsPerBank + column;
      for (const ControlEntry& entry : kStepControls)
      {
        const ControlEntry placed = Repeated(entry, step, kStepColumnSpacing * column);
        IControl* control = MakeControl(this, mEditorGraphics, placed);
        // Every bank's steps read 1 to 16; the number is set before the switch is attached.
        if (entry.mKind == EControlKind::kStepSwitch)
          static_cast<IMVStepControl*>(control)->SetNumber(column + 1);
        PlaceControl(control, placed);
      }
    }
  }
  for (int column = 0; column < kStepsPerBank; ++column)
    for (const ControlEntry& entry : kStepLeds)
      AddControl(Repeated(entry, column, kStepColumnSpacing * column));
}
