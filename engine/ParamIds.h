#pragma once
// The parameter index space and the command tags.
//
// 0..45 are host-visible (kept by the kit base), 46..2093 the step parameters (kept by
// Gantrix): eight rows of 256 steps, step s = bank x 16 + place in the bank.
// Negative numbers are command tags of the editor; some are also MIDI-learn targets.

enum EParams
{
  kSynthOnOff = 0,
  kSynthVolume,
  kSynthMasterTune,
  kSynthPortamento,
  kSynthPortaLegato,
  kSynthOctave,
  kSynthWaveform,
  kSynthCutoff,
  kSynthResonance,
  kSynthFilterEnv,
  kSynthFilterTrack,
  kSynthFilterVelo,
  kSynthEnvTrigger,
  kSynthEnvDecay,
  kSynthAmpMode,
  kSynthAmpVelocity,
  kBankEnable = 16, // + bank 0..15
  kTempo = 32,
  kSync,
  kDivision,
  kSwing,
  kResetOnPlay,
  kLoop,
  kMode,
  kNoteToPlay,
  kNoteToStop,
  kNoteToTranspose,
  kPivotKey,
  kMidiChannel,
  kControlA,
  kControlB,
  kNumParams = 46,
};

inline constexpr int kNumSynthParams = 16;
inline constexpr int kNumBanks = 16;
inline constexpr int kStepsPerBank = 16;
inline constexpr int kNumSteps = kNumBanks * kStepsPerBank;

// Row bases of the step parameters: the parameter of step s in a row is base + s.
enum EStepRows
{
  kStepPitch = 46,
  kStepOctave = kStepPitch + kNumSteps,       // 302
  kStepVelocity = kStepOctave + kNumSteps,    // 558
  kStepGate = kStepVelocity + kNumSteps,      // 814
  kStepControlA = kStepGate + kNumSteps,      // 1070
  kStepControlB = kStepControlA + kNumSteps,  // 1326
  kStepSkip = kStepControlB + kNumSteps,      // 1582
  kStepMute = kStepSkip + kNumSteps,          // 1838
};

inline constexpr int kNumStepRows = 8;
inline constexpr int kNumStepParams = kNumStepRows * kNumSteps; // 2048
inline constexpr int kNumAllParams = kNumParams + kNumStepParams; // 2094
inline constexpr int kStepRowBases[kNumStepRows] = {kStepPitch,    kStepOctave,   kStepVelocity, kStepGate,
                                                    kStepControlA, kStepControlB, kStepSkip,     kStepMute};

// Command tags (negative control tags). Bank b, play mode m.
enum ECommandTag
{
  kTagPrevProgram = -2050,
  kTagNextProgram = -2051,
  kTagOptionMenu = -2052,
  kTagMidiLearn = -2053,
  kTagShowBank = -2094, // - bank
  kTagPlay = -2110,
  kTagRewind = -2111,
  kTagRecord = -2112,
  kTagMode = -2113, // - mode
  kTagRowMenuSkip = -2118,
  kTagRowMenuPitch = -2119,
  kTagRowMenuOctave = -2120,
  kTagRowMenuVelocity = -2121,
  kTagRowMenuGate = -2122,
  kTagRowMenuMute = -2123,
  kTagBankSelectMode = -2124,
};

inline constexpr int kNumModes = 5;
enum EMode { kModeForward = 0, kModeReverse, kModeForwardReverse, kModeReverseForward, kModeRandom };

// Control A / Control B targets: 0..15 a synthesizer parameter, 16..135 MIDI controller
// target - 16, 136 none.
inline constexpr int kFirstControllerTarget = 16;
inline constexpr int kNumControllers = 120;
inline constexpr int kNoControlTarget = kFirstControllerTarget + kNumControllers; // 136
inline constexpr int kNumControlTargets = kNoControlTarget + 1;                    // 137

inline constexpr int kNumDivisions = 20;
