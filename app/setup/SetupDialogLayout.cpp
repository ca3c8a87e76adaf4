/*
 * Builds the setup dialog from the kControls table in its order: each entry becomes a label, group
 * box, button or drop-down list at its pixel rectangle, in the table's font.
 */
#include "SetupDialogLayout.h"

namespace SetupDialogLayout {

IDialog MakeDialog()
{
  IDialog dialog(kTitle, DialogUnitsAcross(kWidth), DialogUnitsDown(kHeight));
  dialog.SetFont(kFontFamily, kFontSize);
  for (const Control& control : kControls)
  {
    // A drop-down list gets the closed box's 14 dialog units here, not the 100 or 200 of its open
    // list.
    const IRECT rect = PixelRect(control);
    switch (control.mKind)
    {
      case IDialog::kLabel:
        dialog.AddLabel(control.mText, rect, control.mId);
        break;
      case IDialog::kGroupBox:
        dialog.AddGroupBox(control.mText, rect, control.mId);
        break;
      case IDialog::kButton:
        dialog.AddButton(control.mId, control.mText, rect, control.mDefault);
        break;
      case IDialog::kDropDownList:
        dialog.AddDropDownList(control.mId, rect);
        break;
      case IDialog::kEdit:
      case IDialog::kIcon:
        break; // the setup dialog has neither
    }
  }
  return dialog;
}

} // namespace SetupDialogLayout
