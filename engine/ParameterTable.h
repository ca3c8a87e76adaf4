#pragma once
// Every parameter of the index space, written once: the plug-in declares its parameters
// from this table (Gantrix::InitParams), the value texts come from it, and the factory bank
// generator builds its programs from its defaults and ranges. Compile-time data only, so
// that a tool can read it without linking the engine.

#include <array>
#include <span>

#include "engine/ControllerNames.h"
#include "engine/FixedText.h"
#include "engine/ParamIds.h"
#include "kit/plug/IParam.h"

// The parameters whose value text a display function writes (engine/ParamDisplay.h).
enum EParamDisplay
{
  kDisplayPlain = 0, // display texts or the number
  kDisplayDecibels,
  kDisplayTune,
  kDisplayCutoff,
  kDisplayGate,
};

struct ParamInfo
{
  // An entry that stands for several parameters (the bank enables, the step rows) holds a
  // format that takes their number, counted from 1.
  const char* mName;
  IParam::EParamType mType;
  double mDefault;
  double mMin;
  double mMax;
  double mStep;
  double mShape = 1.0;
  const char* mLabel = "";
  std::span<const char* const> mTexts = {}; // Enum: the text of each value 0..n-1
  EParamDisplay mDisplay = kDisplayPlain;

  constexpr ParamInfo WithShape(double shape) const
  {
    ParamInfo info = *this;
    info.mShape = shape;
    return info;
  }
  constexpr ParamInfo WithLabel(const char* label) const
  {
    ParamInfo info = *this;
    info.mLabel = label;
    return info;
  }
  constexpr ParamInfo ShownBy(EParamDisplay display) const
  {
    ParamInfo info = *this;
    info.mDisplay = display;
    return info;
  }
};

// The entries in the argument order of IParam's Init operations.
constexpr ParamInfo EnumParam(const char* name, int defaultValue, std::span<const char* const> texts)
{
  return {name, IParam::kTypeEnum, double(defaultValue), 0.0, double(texts.size()) - 1.0, 1.0, 1.0, "", texts};
}
constexpr ParamInfo IntParam(const char* name, int defaultValue, int min, int max)
{
  return {name, IParam::kTypeInt, double(defaultValue), double(min), double(max), 1.0};
}
constexpr ParamInfo DoubleParam(const char* name, double defaultValue, double min, double max, double step)
{
  return {name, IParam::kTypeDouble, defaultValue, min, max, step};
}
// Off by default; IParam gives it the texts "off" and "on".
constexpr ParamInfo BoolParam(const char* name)
{
  return {name, IParam::kTypeBool, 0.0, 0.0, 1.0, 1.0};
}

// ---- Display texts. ----

inline constexpr const char* kOffOnTexts[] = {"Off", "On"};
inline constexpr const char* kPortaLegatoTexts[] = {"On", "Legato"};
inline constexpr const char* kFootageTexts[] = {"16'", "8'", "4'"};
inline constexpr const char* kWaveformTexts[] = {"Saw", "Square", "Noise"};
inline constexpr const char* kEnvTriggerTexts[] = {"Single", "Multiple"};
inline constexpr const char* kAmpModeTexts[] = {"Env", "Gate"};
// From the longest note to the shortest; a dot marks a dotted value, T a triplet.
inline constexpr const char* kDivisionTexts[kNumDivisions] = {
  "4/1", "2/1.", "2/1",  "1/1.",  "1/1",  "1/2.", "1/2",   "1/4.", "1/2T",  "1/4",
  "1/8.", "1/4T", "1/8", "1/16.", "1/8T", "1/16", "1/32.", "1/16T", "1/32", "1/64"};
inline constexpr const char* kModeTexts[kNumModes] = {"Forward", "Reverse", "Forward/Reverse", "Reverse/Forward",
                                                      "Random"};

// ---- Parameters 0..15: the built-in synthesizer. ----

inline constexpr ParamInfo kSynthParams[kNumSynthParams] = {
  EnumParam("S: On/Off", 0, kOffOnTexts),
  DoubleParam("S: Volume", 1.0, 0.0, 2.0, 0.01).ShownBy(kDisplayDecibels),
  IntParam("S: Master Tune", 0, -127, 128).ShownBy(kDisplayTune),
  DoubleParam("S: Portamento", 0.0, 0.0, 5.0, 0.001).WithShape(4.0),
  EnumParam("S: Porta. Legato", 0, kPortaLegatoTexts),
  EnumParam("S: Octave", 1, kFootageTexts),
  EnumParam("S: Waveform", 0, kWaveformTexts),
  DoubleParam("S: Cutoff", 1.0, 0.0, 1.0, 0.001).WithShape(0.5).ShownBy(kDisplayCutoff),
  DoubleParam("S: Resonance", 0.0, 0.0, 1.0, 0.01),
  DoubleParam("S: Filter Env.", 0.0, -1.0, 1.0, 0.01),
  DoubleParam("S: Filter Track", 0.0, -1.0, 1.0, 0.01),
  DoubleParam("S: Filter Velo.", 0.0, -1.0, 1.0, 0.01),
  EnumParam("S: Env. Trigger", 0, kEnvTriggerTexts),
  DoubleParam("S: Env. Decay", 0.5, 0.0, 1.0, 0.01),
  EnumParam("S: Amp Mode", 1, kAmpModeTexts),
  DoubleParam("S: Amp Velocity", 0.0, -1.0, 1.0, 0.01),
};

// ---- The "Control A" / "Control B" targets: a synthesizer parameter, a MIDI controller, none. ----

constexpr std::array<FixedText, kNumControlTargets> MakeControlTargetTexts()
{
  std::array<FixedText, kNumControlTargets> texts{};
  for (int target = 0; target < kNumSynthParams; ++target)
    texts[target].Append(kSynthParams[target].mName);
  for (int controller = 0; controller < kNumControllers; ++controller)
    texts[kFirstControllerTarget + controller].AppendNumber(controller, 3).Append("    ").Append(
      ControllerName(controller).mChars);
  texts[kNoControlTarget].Append("off");
  return texts;
}

inline constexpr std::array<FixedText, kNumControlTargets> kControlTargetTextStore = MakeControlTargetTexts();

inline constexpr std::array<const char*, kNumControlTargets> kControlTargetTexts = [] {
  std::array<const char*, kNumControlTargets> texts{};
  for (size_t target = 0; target < texts.size(); ++target)
    texts[target] = kControlTargetTextStore[target].mChars;
  return texts;
}();

// ---- Parameters 16..31: the bank enables, numbered 1..16. ----

inline constexpr ParamInfo kBankEnableParam = EnumParam("Bank %i", 0, kOffOnTexts);
inline constexpr int kBankNameLength = 15;

// ---- Parameters 32..45: playback. ----

inline constexpr ParamInfo kPlaybackParams[kNumParams - kTempo] = {
  IntParam("Tempo", 120, 1, 960),
  EnumParam("Sync", 0, kOffOnTexts),
  EnumParam("Division", 15, kDivisionTexts),
  // The one Double with step 1: values from a host or a control are not rounded.
  DoubleParam("Swing", 50.0, 25.0, 75.0, 1.0).WithLabel("%"),
  EnumParam("Reset on Play", 1, kOffOnTexts),
  EnumParam("Loop", 1, kOffOnTexts),
  EnumParam("Mode", 0, kModeTexts),
  EnumParam("Note->Play", 0, kOffOnTexts),
  EnumParam("Note->Stop", 0, kOffOnTexts),
  EnumParam("Note->Transpose", 0, kOffOnTexts),
  IntParam("Pivot Key", 60, 0, 127),
  IntParam("MIDI Channel", 1, 1, 16),
  EnumParam("Control A", 26, kControlTargetTexts),
  EnumParam("Control B", 17, kControlTargetTexts),
};

// ---- Parameters 46..2093: the step rows in row order, steps numbered 1..256. ----

inline constexpr ParamInfo kStepRowParams[kNumStepRows] = {
  IntParam("Pitch %i", 0, -12, 12),
  IntParam("Octave %i", 0, -4, 4),
  IntParam("Velocity %i", 100, 0, 127),
  // A gate of 1.0 ties the step to the next.
  DoubleParam("Gate %i", 0.5, 0.0, 1.0, 0.01).ShownBy(kDisplayGate),
  IntParam("Control A %i", 64, 0, 127),
  IntParam("Control B %i", 0, 0, 127),
  BoolParam("Skip %i"),
  BoolParam("Mute %i"),
};
inline constexpr int kStepNameLength = 31;

// The entry of parameter 0..2093.
constexpr const ParamInfo& GetParamInfo(int paramIdx)
{
  if (paramIdx < kBankEnable)
    return kSynthParams[paramIdx];
  if (paramIdx < kTempo)
    return kBankEnableParam;
  if (paramIdx < kNumParams)
    return kPlaybackParams[paramIdx - kTempo];
  return kStepRowParams[(paramIdx - kNumParams) / kNumSteps];
}

// What IParam's Init operations would otherwise quietly change: every entry is named,
// whole-numbered kinds step by 1, Enum texts cover the range and no Enum has a function.
constexpr bool IsWellFormed(const ParamInfo& info)
{
  const bool wholeNumbered = info.mType != IParam::kTypeDouble;
  return info.mName && *info.mName && info.mMin + info.mStep <= info.mMax && info.mDefault >= info.mMin &&
         info.mDefault <= info.mMax && (!wholeNumbered || (info.mStep == 1.0 && info.mShape == 1.0)) &&
         (info.mType == IParam::kTypeEnum) == !info.mTexts.empty() &&
         (info.mType != IParam::kTypeEnum || info.mDisplay == kDisplayPlain);
}

constexpr bool IsWellFormedTable()
{
  for (int paramIdx = 0; paramIdx < kNumAllParams; ++paramIdx)
    if (!IsWellFormed(GetParamInfo(paramIdx)))
      return false;
  return true;
}
static_assert(IsWellFormedTable());
