/*
 * Names MIDI controller numbers at compile time. OwnControllerName covers the controllers with a
 * name of their own. ControllerName falls back to numbered forms: "LSB for Ctrl." for 32..63,
 * "Sound Ctrl." for 70..79, and "Undefined (n)" for everything else.
 */
#pragma once
// The names of MIDI controllers 0..119 as the "Control A" / "Control B" targets show them.

#include "engine/FixedText.h"

// The controllers with a name of their own; null for the numbered ones.
constexpr const char* OwnControllerName(int controller)
{
  switch (controller)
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
  default: return nullptr;
  }
}

constexpr FixedText ControllerName(int controller)
{
  // FixedText throws on overflow, so a name longer than 31 characters would stop a
  // constant-evaluated build; "Undefined (119)" has 15.
  FixedText name;
  if (const char* own = OwnControllerName(controller))
    name.Append(own);
  else if (controller >= 32 && controller <= 63)
    name.Append("LSB for Ctrl. ").AppendNumber(controller - 32);
  else if (controller >= 70 && controller <= 79)
    name.Append("Sound Ctrl. ").AppendNumber(controller - 69);
  else
    name.Append("Undefined (").AppendNumber(controller).Append(")");
  return name;
}
