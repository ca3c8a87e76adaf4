#pragma once
// The "Audio / MIDI Setup" dialog as the program's resources lay it out: its size, its font
// and its controls in resource order, places and sizes in dialog units (DialogUnits.h turns
// them into pixels). The height given for a drop-down list is that of its open list; its
// closed box is kDropDownBoxHeight high. Enter clicks OK; Escape and the close box cancel.

#include "ProgramResources.h"
#include "kit/graphics/dialog/DialogUnits.h"
#include "kit/graphics/dialog/IDialog.h"

namespace SetupDialogLayout {

inline constexpr const char* kTitle = "Audio / MIDI Setup";
inline constexpr int kWidth = 223; // dialog units
inline constexpr int kHeight = 269;
inline constexpr int kDropDownBoxHeight = 14;
// The resources' "MS Sans Serif" 8: Liberation Sans ("Arial") in a 12-pixel cell has its
// widths, so every label fits its place.
inline constexpr const char* kFontFamily = "Arial";
inline constexpr int kFontSize = 12;

struct Control
{
  IDialog::EKind mKind;
  int mId; // -1: a label or group box without one
  const char* mText;
  int mX, mY, mWidth, mHeight;
  bool mDefault = false;
};

inline constexpr Control kControls[] = {
  {IDialog::kButton, IDialog::kIDOk, "OK", 110, 245, 50, 14, true},
  {IDialog::kButton, IDC_APPLY, "Apply", 54, 245, 50, 14},
  {IDialog::kButton, IDialog::kIDCancel, "Cancel", 166, 245, 50, 14},
  {IDialog::kDropDownList, IDC_DRIVER_TYPE, "", 20, 35, 100, 100},
  {IDialog::kLabel, -1, "Driver Type", 22, 25, 38, 8},
  {IDialog::kDropDownList, IDC_OUTPUT_DEVICE, "", 20, 65, 100, 200},
  {IDialog::kLabel, -1, "Output Device", 20, 55, 47, 8},
  {IDialog::kDropDownList, IDC_IO_VECTOR_SIZE, "", 135, 35, 65, 100},
  {IDialog::kLabel, -1, "IO Vector Size", 137, 25, 46, 8},
  {IDialog::kDropDownList, IDC_SIGNAL_VECTOR_SIZE, "", 135, 65, 65, 100},
  {IDialog::kLabel, -1, "Signal Vector Size", 135, 55, 58, 8},
  {IDialog::kDropDownList, IDC_SAMPLE_RATE, "", 135, 95, 65, 200},
  {IDialog::kLabel, -1, "Sampling Rate", 135, 85, 47, 8},
  {IDialog::kGroupBox, -1, "Audio Device Settings", 5, 10, 210, 130},
  {IDialog::kButton, IDC_ASIO_CONFIG, "ASIO Config...", 135, 115, 65, 14},
  {IDialog::kDropDownList, IDC_OUTPUT_LEFT, "", 20, 95, 40, 200},
  {IDialog::kLabel, -1, "Output 1 (L)", 20, 85, 38, 8},
  {IDialog::kDropDownList, IDC_OUTPUT_RIGHT, "", 65, 95, 40, 200},
  {IDialog::kLabel, -1, "Output 2 (R)", 65, 85, 40, 8},
  {IDialog::kGroupBox, -1, "MIDI Device Settings", 5, 150, 210, 85},
  {IDialog::kDropDownList, IDC_MIDI_OUTPUT, "", 15, 210, 100, 200},
  {IDialog::kLabel, -1, "Output Device", 15, 200, 47, 8},
  {IDialog::kDropDownList, IDC_MIDI_INPUT, "", 15, 180, 100, 200},
  {IDialog::kLabel, -1, "Input Device", 15, 170, 42, 8},
  {IDialog::kLabel, -1, "Input Channel", 125, 170, 45, 8},
  {IDialog::kDropDownList, IDC_MIDI_INPUT_CHANNEL, "", 125, 180, 50, 200},
  {IDialog::kLabel, -1, "Output Channel", 125, 200, 50, 8},
  {IDialog::kDropDownList, IDC_MIDI_OUTPUT_CHANNEL, "", 125, 210, 50, 200},
};

// The control's place in pixels; for a drop-down list, its closed box.
constexpr IRECT PixelRect(const Control& control)
{
  const int height = control.mKind == IDialog::kDropDownList ? kDropDownBoxHeight : control.mHeight;
  return DialogUnitRect(control.mX, control.mY, control.mWidth, height);
}

// The control of an id, or null.
constexpr const Control* Find(int id)
{
  for (const Control& control : kControls)
    if (control.mId == id)
      return &control;
  return nullptr;
}

// The dialog with its controls, in pixels, without handlers.
IDialog MakeDialog();

} // namespace SetupDialogLayout
