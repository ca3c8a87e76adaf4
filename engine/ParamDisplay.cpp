#include "ParamDisplay.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/NoteFrequency.h"
#include "engine/ParamIds.h"
#include "kit/base/NumberText.h"

namespace {

constexpr size_t kCapacity = 64;

const char* const kSynthParamNames[kNumSynthParams] = {
  "S: On/Off",       "S: Volume",      "S: Master Tune",  "S: Portamento",   "S: Porta. Legato", "S: Octave",
  "S: Waveform",     "S: Cutoff",      "S: Resonance",    "S: Filter Env.",  "S: Filter Track",  "S: Filter Velo.",
  "S: Env. Trigger", "S: Env. Decay",  "S: Amp Mode",     "S: Amp Velocity",
};

std::string ControllerName(int c)
{
  switch (c)
  {
  case 0: return "Bank Select";
  case 1: return "Modulation Wheel";
  case 2: return "Breath Controller";
  case 4: return "Foot Controller";
  case 5: return "Portamento Time";
  case 6: return "Data Entry MSB";
  case 7: return "Channel Volume";
  case 8: return "Balance";
  case 10: return "Pan";
  case 11: return "Expression Ctrl.";
  case 12: return "Effect Control 1";
  case 13: return "Effect Control 2";
  case 16: return "GP Controller 1";
  case 17: return "GP Controller 2";
  case 18: return "GP Controller 3";
  case 19: return "GP Controller 4";
  case 64: return "Sustain On/Off";
  case 65: return "Portam. On/Off";
  case 66: return "Sostenuto On/Off";
  case 67: return "Soft Pedal On/Off";
  case 68: return "Legato Footsw.";
  case 69: return "Hold 2";
  case 80: return "GP Controller 5";
  case 81: return "GP Controller 6";
  case 82: return "GP Controller 7";
  case 83: return "GP Controller 8";
  case 84: return "Portamento Ctrl.";
  case 88: return "HiRes Velo Prefix";
  case 91: return "Effects 1 Depth "; // the trailing blank is part of the text
  case 92: return "Effects 2 Depth";
  case 93: return "Effects 3 Depth ";
  case 94: return "Effects 4 Depth";
  case 95: return "Effects 5 Depth";
  case 96: return "Data Increment";
  case 97: return "Data Decrement";
  case 98: return "NRPN - LSB";
  case 99: return "NRPN - MSB";
  case 100: return "RPN - LSB";
  case 101: return "RPN - MSB";
  default: break;
  }
  if (c >= 32 && c <= 63)
    return "LSB for Ctrl. " + std::to_string(c - 32);
  if (c >= 70 && c <= 79)
    return "Sound Ctrl. " + std::to_string(c - 69);
  return "Undefined (" + std::to_string(c) + ")";
}

struct TargetTexts
{
  std::array<std::string, kNumControlTargets> mTexts;

  TargetTexts()
  {
    for (int target = 0; target < kNumSynthParams; ++target)
      mTexts[static_cast<size_t>(target)] = kSynthParamNames[target];
    for (int c = 0; c < kNumControllers; ++c)
    {
      char number[8];
      std::snprintf(number, sizeof number, "%03d", c);
      mTexts[static_cast<size_t>(kFirstControllerTarget + c)] = std::string(number) + "    " + ControllerName(c);
    }
    mTexts[kNoControlTarget] = "off";
  }
};

} // namespace

const char* ControlTargetText(int target)
{
  static const TargetTexts texts;
  return target >= 0 && target < kNumControlTargets ? texts.mTexts[static_cast<size_t>(target)].c_str() : "";
}

void FormatDecibels(double value, char* out)
{
  if (value <= 0.0)
    std::strcpy(out, "-oo");
  else
    NumberText::FormatFixed(out, kCapacity, 20.0 * std::log10(value), 1);
}

void FormatTune(double value, char* out)
{
  NumberText::FormatFixed(out, kCapacity, value * 0.78125, 0);
}

void FormatCutoff(double value, char* out)
{
  const int index = NumberText::TruncToInt(std::floor(value * 17281.0 + 0.5));
  NumberText::FormatInt(out, kCapacity, NumberText::TruncToInt(NoteToFrequency(index)));
}

void FormatGate(double value, char* out)
{
  if (value < 1.0)
    NumberText::FormatFixed(out, kCapacity, value, 2);
  else
    std::strcpy(out, "---");
}
