#pragma once
// The stand-alone program's command and control identifiers: the main window's menu
// command and the controls of the "Audio / MIDI Setup" dialog.

// The menu bar's one command, "Audio/MIDI Setup...".
inline constexpr int IDM_AUDIO_MIDI_SETUP = 40006;

// Controls of the setup dialog; OK and Cancel are the kit's IDialog::kIDOk and kIDCancel.
inline constexpr int IDC_DRIVER_TYPE = 40008;
inline constexpr int IDC_OUTPUT_DEVICE = 40010;
inline constexpr int IDC_IO_VECTOR_SIZE = 40011;
inline constexpr int IDC_SIGNAL_VECTOR_SIZE = 40012;
inline constexpr int IDC_SAMPLE_RATE = 40013;
inline constexpr int IDC_OUTPUT_RIGHT = 40016;
inline constexpr int IDC_OUTPUT_LEFT = 40017;
inline constexpr int IDC_MIDI_INPUT = 40018;
inline constexpr int IDC_MIDI_OUTPUT = 40019;
inline constexpr int IDC_MIDI_INPUT_CHANNEL = 40020;
inline constexpr int IDC_MIDI_OUTPUT_CHANNEL = 40021;
inline constexpr int IDC_ASIO_CONFIG = 40022;
inline constexpr int IDC_APPLY = 40024;
