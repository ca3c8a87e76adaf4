// Declares every parameter of the index space: the 46 host-visible ones and the 2048 steps.

#include "engine/Gantrix.h"
#include "engine/ParamDisplay.h"
#include "kit/base/WDL_String.h"

namespace {

const char* const kOffOn[] = {"Off", "On"};
const char* const kPortaLegato[] = {"On", "Legato"};
const char* const kOctaves[] = {"16'", "8'", "4'"};
const char* const kWaveforms[] = {"Saw", "Square", "Noise"};
const char* const kEnvTrigger[] = {"Single", "Multiple"};
const char* const kAmpModes[] = {"Env", "Gate"};
const char* const kDivisions[kNumDivisions] = {"4/1",  "2/1.", "2/1",  "1/1.",  "1/1",  "1/2.",  "1/2",
                                               "1/4.", "1/2T", "1/4",  "1/8.",  "1/4T", "1/8",   "1/16.",
                                               "1/8T", "1/16", "1/32.", "1/16T", "1/32", "1/64"};
const char* const kModes[kNumModes] = {"Forward", "Reverse", "Forward/Reverse", "Reverse/Forward", "Random"};

struct StepRow
{
  int mBase;
  const char* mNameFormat;
};

const StepRow kStepRows[kNumStepRows] = {
  {kStepPitch, "Pitch %i"},         {kStepOctave, "Octave %i"},       {kStepVelocity, "Velocity %i"},
  {kStepGate, "Gate %i"},           {kStepControlA, "Control A %i"},  {kStepControlB, "Control B %i"},
  {kStepSkip, "Skip %i"},           {kStepMute, "Mute %i"},
};

} // namespace

void Gantrix::InitParams()
{
  InitEnumParam(kSynthOnOff, "S: On/Off", 0, 2, kOffOn);
  IPlugBase::GetParam(kSynthVolume)->InitDouble("S: Volume", 1.0, 0.0, 2.0, 0.01);
  IPlugBase::GetParam(kSynthVolume)->SetDisplayFunc(FormatDecibels);
  IPlugBase::GetParam(kSynthMasterTune)->InitInt("S: Master Tune", 0, -127, 128);
  IPlugBase::GetParam(kSynthMasterTune)->SetDisplayFunc(FormatTune);
  IPlugBase::GetParam(kSynthPortamento)->InitDouble("S: Portamento", 0.0, 0.0, 5.0, 0.001, "", "", 4.0);
  InitEnumParam(kSynthPortaLegato, "S: Porta. Legato", 0, 2, kPortaLegato);
  InitEnumParam(kSynthOctave, "S: Octave", 1, 3, kOctaves);
  InitEnumParam(kSynthWaveform, "S: Waveform", 0, 3, kWaveforms);
  IPlugBase::GetParam(kSynthCutoff)->InitDouble("S: Cutoff", 1.0, 0.0, 1.0, 0.001, "", "", 0.5);
  IPlugBase::GetParam(kSynthCutoff)->SetDisplayFunc(FormatCutoff);
  IPlugBase::GetParam(kSynthResonance)->InitDouble("S: Resonance", 0.0, 0.0, 1.0, 0.01);
  IPlugBase::GetParam(kSynthFilterEnv)->InitDouble("S: Filter Env.", 0.0, -1.0, 1.0, 0.01);
  IPlugBase::GetParam(kSynthFilterTrack)->InitDouble("S: Filter Track", 0.0, -1.0, 1.0, 0.01);
  IPlugBase::GetParam(kSynthFilterVelo)->InitDouble("S: Filter Velo.", 0.0, -1.0, 1.0, 0.01);
  InitEnumParam(kSynthEnvTrigger, "S: Env. Trigger", 0, 2, kEnvTrigger);
  IPlugBase::GetParam(kSynthEnvDecay)->InitDouble("S: Env. Decay", 0.5, 0.0, 1.0, 0.01);
  InitEnumParam(kSynthAmpMode, "S: Amp Mode", 1, 2, kAmpModes);
  IPlugBase::GetParam(kSynthAmpVelocity)->InitDouble("S: Amp Velocity", 0.0, -1.0, 1.0, 0.01);

  for (int bank = 0; bank < kNumBanks; ++bank)
  {
    WDL_String name;
    name.SetFormatted(15, "Bank %i", bank + 1);
    InitEnumParam(kBankEnable + bank, name.Get(), 0, 2, kOffOn);
  }

  IPlugBase::GetParam(kTempo)->InitInt("Tempo", 120, 1, 960);
  InitEnumParam(kSync, "Sync", 0, 2, kOffOn);
  InitEnumParam(kDivision, "Division", 15, kNumDivisions, kDivisions);
  IPlugBase::GetParam(kSwing)->InitDouble("Swing", 50.0, 25.0, 75.0, 1.0, "%");
  InitEnumParam(kResetOnPlay, "Reset on Play", 1, 2, kOffOn);
  InitEnumParam(kLoop, "Loop", 1, 2, kOffOn);
  InitEnumParam(kMode, "Mode", 0, kNumModes, kModes);
  InitEnumParam(kNoteToPlay, "Note->Play", 0, 2, kOffOn);
  InitEnumParam(kNoteToStop, "Note->Stop", 0, 2, kOffOn);
  InitEnumParam(kNoteToTranspose, "Note->Transpose", 0, 2, kOffOn);
  IPlugBase::GetParam(kPivotKey)->InitInt("Pivot Key", 60, 0, 127);
  IPlugBase::GetParam(kMidiChannel)->InitInt("MIDI Channel", 1, 1, 16);

  const char* targetTexts[kNumControlTargets];
  for (int target = 0; target < kNumControlTargets; ++target)
    targetTexts[target] = ControlTargetText(target);
  InitEnumParam(kControlA, "Control A", 26, kNumControlTargets, targetTexts);
  InitEnumParam(kControlB, "Control B", 17, kNumControlTargets, targetTexts);

  for (int step = 0; step < kNumSteps; ++step)
  {
    for (const StepRow& row : kStepRows)
    {
      WDL_String name;
      name.SetFormatted(31, row.mNameFormat, step + 1);
      IParam* param = GetParam(row.mBase + step);
      switch (row.mBase)
      {
      case kStepPitch: param->InitInt(name.Get(), 0, -12, 12); break;
      case kStepOctave: param->InitInt(name.Get(), 0, -4, 4); break;
      case kStepVelocity: param->InitInt(name.Get(), 100, 0, 127); break;
      case kStepGate:
        param->InitDouble(name.Get(), 0.5, 0.0, 1.0, 0.01);
        param->SetDisplayFunc(FormatGate);
        break;
      case kStepControlA: param->InitInt(name.Get(), 64, 0, 127); break;
      case kStepControlB: param->InitInt(name.Get(), 0, 0, 127); break;
      default: param->InitBool(name.Get(), false); break; // Skip and Mute
      }
    }
  }
}
