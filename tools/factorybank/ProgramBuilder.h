#pragma once
// One program of the factory bank as the generator builds it: the plain values of the 46
// host-visible parameters and of the 2048 step parameters, the auto-select-bank flag and
// the name, with helpers that speak in notes, patterns and banks.

#include <array>
#include <initializer_list>
#include <string>

#include "engine/ParamIds.h"

// Values of the enumerated parameters, as the parameter table numbers them.
namespace Factory {

enum EWaveform { kSaw = 0, kSquare, kNoise };
enum EFootage { kFoot16 = 0, kFoot8, kFoot4 };
enum EAmpMode { kAmpEnv = 0, kAmpGate };
enum EEnvTrigger { kTriggerSingle = 0, kTriggerMultiple };
enum EGlide { kGlideAlways = 0, kGlideLegato };
enum EDivision { kDivQuarter = 9, kDivEighth = 12, kDivSixteenth = 15, kDivSixteenthTriplet = 17, kDivThirtySecond = 18 };

// Control A / Control B targets.
constexpr int kTargetCutoff = kSynthCutoff;
constexpr int kTargetResonance = kSynthResonance;
constexpr int ControllerTarget(int controller) { return kFirstControllerTarget + controller; }
constexpr int kTargetOff = kNoControlTarget;

// General MIDI drum notes for drum-trigger programs (MIDI channel 10).
constexpr int kGmKick = 36;
constexpr int kGmSnare = 38;
constexpr int kGmClap = 39;
constexpr int kGmClosedHat = 42;
constexpr int kGmPedalHat = 44;
constexpr int kGmOpenHat = 46;
constexpr int kGmDrumChannel = 10;

} // namespace Factory

class ProgramBuilder
{
public:
  static constexpr int kMaxNameLength = 27;

  // A program holding the Init state: every parameter at its default.
  explicit ProgramBuilder(std::string name);

  ProgramBuilder& Set(int paramIdx, double value);
  ProgramBuilder& EnableBanks(std::initializer_list<int> banks);
  ProgramBuilder& AutoSelectBank(bool on);

  // A step sounding the pivot key + semitones (split into Pitch and Octave).
  ProgramBuilder& Note(int step, int semitones, int velocity = 100, double gate = 0.5);
  // The same for a row of consecutive steps from first; velocities and gates repeat when
  // shorter than the notes.
  ProgramBuilder& Notes(int first, std::initializer_list<int> semitones, std::initializer_list<int> velocities = {100},
                        std::initializer_list<double> gates = {0.5});
  ProgramBuilder& Mute(int step, bool on = true);
  ProgramBuilder& Skip(int step, bool on = true);
  // Mutes the steps of a bank whose character in the 16-character pattern is '.'.
  ProgramBuilder& Rhythm(int bank, const char* pattern);
  ProgramBuilder& StepValue(int rowBase, int step, double value);
  // Control A or Control B values of consecutive steps from first.
  ProgramBuilder& Controls(int rowBase, int first, std::initializer_list<int> values);

  const std::string& Name() const { return mName; }
  // Every parameter's value in index order, as the state chunk holds them.
  const std::array<double, kNumAllParams>& Values() const { return mValues; }
  bool GetAutoSelectBank() const { return mAutoSelectBank; }

private:
  std::string mName;
  std::array<double, kNumAllParams> mValues{};
  bool mAutoSelectBank = false;
};

