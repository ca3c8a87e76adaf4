#pragma once
// The editor's layout as data: every control's kind, place, bitmap, parameter or command tag
// and control-table entry, section by section in the order the layout attaches them (which
// is the drawing order: later entries lie over earlier ones and take their clicks).
//
// A bitmap control's place is its top-left corner (mRect.L, mRect.T; the frame size comes
// from the bitmap); a box's place is its whole rectangle. Groups that repeat (the bank row,
// the step grid's columns) are given once, for the first repetition: repetition i lies
// further right and binds mParam + i * mParamStride and table entry mTable + i.

#include "editor/BitmapList.h"
#include "engine/Gantrix.h"
#include "engine/ParamIds.h"
#include "kit/graphics/IGraphicsStructs.h"

enum class EControlKind
{
  kKick,         // IMVUtilityKick: acts on release
  kOptionMenu,   // IMVOptionMenu: a click area with a menu
  kLearnButton,  // IMVSwitchMidiLearn
  kVersionText,  // ITextControl with the version
  kSwitch,       // IMVSwitchControl without a caption
  kBankButton,   // IMVSwitchControl captioned with its bank's number
  kKnob,         // IMVKnobMultiControlText
  kFrameSwitch,  // IMVSwitchFramesControl
  kPopUpMenu,    // IMVPopUpMenuControl
  kTargetBox,    // IMVMidiCCControl
  kTempoKnob,    // IMVTempoControl
  kPivotKeyBox,  // IMVMidiNoteControl
  kChannelBox,   // IMV16Control
  kPicture,      // IBitmapControl
  kLed,          // IBitmapControl, hidden until the refresh lights it
  kStepSwitch,   // IMVStepControl
};

inline constexpr int kNoParam = -1;
inline constexpr int kNoTable = -1;

struct ControlEntry
{
  EControlKind mKind;
  IRECT mRect;
  int mBitmap = kBitmapNone;
  int mParam = kNoParam; // parameter index or command tag
  int mTable = kNoTable; // entry of Gantrix's control table
  int mParamStride = 0;  // repeated groups only
  bool mWheelByStep = false; // knobs: the wheel moves by the parameter's step
};

// The top-left corner of a bitmap control.
constexpr IRECT At(int x, int y)
{
  return IRECT(x, y, x, y);
}

// The table entry of a synthesizer parameter's control, the tag and table entry of a mode
// button.
constexpr int SynthEntry(int param)
{
  return kCtrlSynth + param;
}
constexpr int ModeTag(int mode)
{
  return kTagMode - mode;
}
constexpr int ModeEntry(int mode)
{
  return kCtrlMode + mode;
}

// ---- Header. ----
// The program box comes first (it spans both boxes; the controls below lie over it).
inline constexpr IRECT kProgramNumberBox(40, 58, 64, 74);
inline constexpr IRECT kProgramNameBox(16, 98, 240, 114);

inline constexpr ControlEntry kHeaderControls[] = {
  {EControlKind::kKick, At(16, 55), kBitmapPrev, kTagPrevProgram},
  {EControlKind::kKick, At(66, 55), kBitmapNext, kTagNextProgram},
  {EControlKind::kOptionMenu, IRECT(136, 55, 184, 75), kBitmapNone, kTagOptionMenu},
  {EControlKind::kLearnButton, At(191, 54), kBitmapLearn, kTagMidiLearn},
  {EControlKind::kVersionText, IRECT(94, 60, 134, 72)},
};

// ---- Synthesizer section: table entry = parameter index; "S: Volume" comes last. ----
inline constexpr ControlEntry kSynthControls[] = {
  {EControlKind::kSwitch, At(396, 20), kBitmapSwitch2Horiz, kSynthOnOff, SynthEntry(kSynthOnOff)},
  {EControlKind::kKnob, At(268, 64), kBitmapKnob, kSynthMasterTune, SynthEntry(kSynthMasterTune)},
  {EControlKind::kKnob, At(312, 64), kBitmapKnob, kSynthPortamento, SynthEntry(kSynthPortamento)},
  {EControlKind::kSwitch, At(354, 70), kBitmapSwitch2Orange, kSynthPortaLegato, SynthEntry(kSynthPortaLegato)},
  {EControlKind::kFrameSwitch, At(380, 64), kBitmapSwitch3Orange, kSynthOctave, SynthEntry(kSynthOctave)},
  {EControlKind::kFrameSwitch, At(408, 64), kBitmapSwitch3Orange, kSynthWaveform, SynthEntry(kSynthWaveform)},
  {EControlKind::kKnob, At(448, 64), kBitmapKnob, kSynthCutoff, SynthEntry(kSynthCutoff)},
  {EControlKind::kKnob, At(496, 64), kBitmapKnob, kSynthResonance, SynthEntry(kSynthResonance)},
  {EControlKind::kKnob, At(544, 64), kBitmapKnob, kSynthFilterEnv, SynthEntry(kSynthFilterEnv)},
  {EControlKind::kKnob, At(592, 64), kBitmapKnob, kSynthFilterTrack, SynthEntry(kSynthFilterTrack)},
  {EControlKind::kKnob, At(640, 64), kBitmapKnob, kSynthFilterVelo, SynthEntry(kSynthFilterVelo)},
  {EControlKind::kSwitch, At(688, 70), kBitmapSwitch2Orange, kSynthEnvTrigger, SynthEntry(kSynthEnvTrigger)},
  {EControlKind::kKnob, At(712, 64), kBitmapKnob, kSynthEnvDecay, SynthEntry(kSynthEnvDecay)},
  {EControlKind::kSwitch, At(760, 70), kBitmapSwitch2Orange, kSynthAmpMode, SynthEntry(kSynthAmpMode)},
  {EControlKind::kKnob, At(784, 64), kBitmapKnob, kSynthAmpVelocity, SynthEntry(kSynthAmpVelocity)},
  {EControlKind::kKnob, At(832, 64), kBitmapKnob, kSynthVolume, SynthEntry(kSynthVolume)},
};

inline constexpr ControlEntry kBankSelectModeBox = {EControlKind::kPopUpMenu, IRECT(224, 131, 309, 143), kBitmapNone,
                                                   kTagBankSelectMode};

// ---- Bank row: four controls per bank, bank b at kBankSpacing * b to the right. ----
inline constexpr int kBankSpacing = 30;
inline constexpr ControlEntry kBankControls[] = {
  {EControlKind::kBankButton, At(384, 130), kBitmapButton, kTagShowBank, kCtrlBankButton, -1},
  {EControlKind::kSwitch, At(387, 150), kBitmapButtonChain, kBankEnable, kNoTable, 1},
  {EControlKind::kLed, At(396, 170), kBitmapLed, kNoParam, kCtrlBankLed},
  {EControlKind::kLed, At(396, 170), kBitmapLedBlue, kNoParam, kCtrlBankLedBlue},
};

// ---- Host synchronisation: only where the form has a host transport (HasHostClock), right
// after the bank row. ----
inline constexpr ControlEntry kHostSyncControls[] = {
  {EControlKind::kPicture, At(113, 582), kBitmapSync2Host},
  {EControlKind::kSwitch, At(115, 601), kBitmapButtonBig, kSync},
  {EControlKind::kPopUpMenu, IRECT(156, 608, 188, 624), kBitmapNone, kDivision},
};

// ---- Lower section. ----
inline constexpr ControlEntry kLowerControls[] = {
  {EControlKind::kTargetBox, IRECT(16, 452, 94, 468), kBitmapNone, kControlA, kCtrlControlA},
  {EControlKind::kTargetBox, IRECT(16, 504, 94, 520), kBitmapNone, kControlB, kCtrlControlB},
  {EControlKind::kTempoKnob, At(20, 596), kBitmapKnobBig, kTempo, kCtrlTempo},
  {EControlKind::kKnob, At(198, 600), kBitmapKnob, kSwing},
  {EControlKind::kSwitch, At(254, 598), kBitmapButtonPlay, kTagPlay, kCtrlPlay},
  {EControlKind::kKick, At(310, 598), kBitmapButtonReset, kTagRewind},
  {EControlKind::kSwitch, At(372, 598), kBitmapButtonRecord, kTagRecord, kCtrlRecord},
  {EControlKind::kSwitch, At(418, 601), kBitmapButtonBig, kResetOnPlay},
  {EControlKind::kSwitch, At(450, 601), kBitmapButtonBig, kLoop},
  {EControlKind::kSwitch, At(494, 601), kBitmapButtonBig, ModeTag(kModeForward), ModeEntry(kModeForward)},
  {EControlKind::kSwitch, At(526, 601), kBitmapButtonBig, ModeTag(kModeReverse), ModeEntry(kModeReverse)},
  {EControlKind::kSwitch, At(558, 601), kBitmapButtonBig, ModeTag(kModeForwardReverse),
   ModeEntry(kModeForwardReverse)},
  {EControlKind::kSwitch, At(590, 601), kBitmapButtonBig, ModeTag(kModeReverseForward),
   ModeEntry(kModeReverseForward)},
  {EControlKind::kSwitch, At(622, 601), kBitmapButtonBig, ModeTag(kModeRandom), ModeEntry(kModeRandom)},
  {EControlKind::kSwitch, At(666, 601), kBitmapButtonBig, kNoteToPlay},
  {EControlKind::kSwitch, At(698, 601), kBitmapButtonBig, kNoteToStop},
  {EControlKind::kSwitch, At(730, 601), kBitmapButtonBig, kNoteToTranspose},
  {EControlKind::kPivotKeyBox, IRECT(782, 608, 814, 624), kBitmapNone, kPivotKey, kCtrlPivotKey},
  {EControlKind::kChannelBox, IRECT(830, 608, 862, 624), kBitmapNone, kMidiChannel},
};

// ---- Row menus: invisible click areas over the row labels, in this order. ----
struct RowMenuEntry
{
  int mTag;
  IRECT mRect;
};
inline constexpr RowMenuEntry kRowMenus[] = {
  {kTagRowMenuSkip, IRECT(16, 196, 94, 212)},     {kTagRowMenuPitch, IRECT(16, 244, 94, 260)},
  {kTagRowMenuOctave, IRECT(16, 296, 94, 312)},   {kTagRowMenuVelocity, IRECT(16, 348, 94, 364)},
  {kTagRowMenuGate, IRECT(16, 400, 94, 416)},     {kTagRowMenuMute, IRECT(16, 548, 94, 564)},
};

// ---- Step grid: one column's eight controls for step 0, then the column's two LEDs. ----
// Column j lies kStepColumnSpacing * j to the right; bank b's columns lie on bank 0's, so
// step s = 16 b + j binds row base + s and table entry + s.
inline constexpr int kStepColumnSpacing = 48;
inline constexpr ControlEntry kStepControls[] = {
  {EControlKind::kStepSwitch, IRECT(114, 196, 134, 210), kBitmapNone, kStepSkip, kCtrlStepSwitch, 1},
  {EControlKind::kKnob, At(110, 236), kBitmapKnob, kStepPitch, kCtrlStepPitch, 1, true},
  {EControlKind::kKnob, At(110, 288), kBitmapKnob, kStepOctave, kCtrlStepOctave, 1, true},
  {EControlKind::kKnob, At(110, 340), kBitmapKnob, kStepVelocity, kCtrlStepVelocity, 1, true},
  // The gate knobs keep the fixed wheel gearing.
  {EControlKind::kKnob, At(110, 392), kBitmapKnob, kStepGate, kCtrlStepGate, 1, false},
  {EControlKind::kKnob, At(110, 444), kBitmapKnob, kStepControlA, kCtrlStepControlA, 1, true},
  {EControlKind::kKnob, At(110, 496), kBitmapKnob, kStepControlB, kCtrlStepControlB, 1, true},
  {EControlKind::kSwitch, At(113, 547), kBitmapButtonMute, kStepMute, kCtrlStepMute, 1},
};
inline constexpr ControlEntry kStepLeds[] = {
  {EControlKind::kLed, At(122, 220), kBitmapLed, kNoParam, kCtrlStepLed},
  {EControlKind::kLed, At(122, 220), kBitmapLedBlue, kNoParam, kCtrlStepLedBlue},
};

// Repetition i of a group entry, dx pixels further right.
constexpr ControlEntry Repeated(const ControlEntry& entry, int i, int dx)
{
  ControlEntry placed = entry;
  placed.mRect = IRECT(entry.mRect.L + dx, entry.mRect.T, entry.mRect.R + dx, entry.mRect.B);
  if (entry.mParam != kNoParam)
    placed.mParam = entry.mParam + i * entry.mParamStride;
  if (entry.mTable != kNoTable)
    placed.mTable = entry.mTable + i;
  return placed;
}
