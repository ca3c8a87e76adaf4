/*
 * Builds one factory program as an array of plain parameter values that starts at each parameter's
 * table default and changes through chained calls returning the builder. Every write ends in Set,
 * which checks the index and the table's inclusive range and throws std::runtime_error naming the
 * program, so a bad program stops the generator. The step helpers add a step number to a row's
 * base index and check it first.
 */
#include "ProgramBuilder.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/ParameterTable.h"

namespace {

void Require(bool condition, const std::string& what)
{
  if (!condition)
    throw std::runtime_error(what);
}

} // namespace

ProgramBuilder::ProgramBuilder(std::string name) : mName(std::move(name))
{
  Require(!mName.empty() && mName.size() <= kMaxNameLength, "program name too long: " + mName);
  for (int i = 0; i < kNumAllParams; ++i)
    mValues[static_cast<size_t>(i)] = GetParamInfo(i).mDefault;
}

ProgramBuilder& ProgramBuilder::Set(int paramIdx, double value)
{
  Require(paramIdx >= 0 && paramIdx < kNumAllParams, mName + ": no parameter " + std::to_string(paramIdx));
  const ParamInfo& info = GetParamInfo(paramIdx);
  Require(value >= info.mMin && value <= info.mMax,
          mName + ": value out of range for parameter " + std::to_string(paramIdx));
  mValues[static_cast<size_t>(paramIdx)] = value;
  return *this;
}

ProgramBuilder& ProgramBuilder::EnableBanks(std::initializer_list<int> banks)
{
  for (const int bank : banks)
    Set(kBankEnable + bank, 1);
  return *this;
}

ProgramBuilder& ProgramBuilder::AutoSelectBank(bool on)
{
  mAutoSelectBank = on;
  return *this;
}

ProgramBuilder& ProgramBuilder::StepValue(int rowBase, int step, double value)
{
  Require(step >= 0 && step < kNumSteps, mName + ": no step " + std::to_string(step));
  return Set(rowBase + step, value);
}

ProgramBuilder& ProgramBuilder::Note(int step, int semitones, int velocity, double gate)
{
  // Octave by the nearest multiple of 12, so that the pitch stays within -6..6.
  const int octave = static_cast<int>(std::lround(semitones / 12.0));
  // For example, 19 semitones gives lround(1.583) = 2, so pitch -5 in octave 2; exactly 6 rounds
  // away from zero, so it becomes pitch -6 in octave 1.
  StepValue(kStepPitch, step, semitones - 12 * octave);
  StepValue(kStepOctave, step, octave);
  StepValue(kStepVelocity, step, velocity);
  StepValue(kStepGate, step, gate);
  // Writing a note also unmutes its step, so a step muted earlier sounds again.
  return Mute(step, false);
}

ProgramBuilder& ProgramBuilder::Notes(int first, std::initializer_list<int> semitones,
                                      std::initializer_list<int> velocities, std::initializer_list<double> gates)
{
  Require(velocities.size() > 0 && gates.size() > 0, mName + ": notes without velocity or gate");
  size_t i = 0;
  for (const int note : semitones)
  {
    // Indexing modulo the list length repeats shorter lists: velocities {100, 60} give 100, 60,
    // 100, 60 and so on.
    Note(first + static_cast<int>(i), note, velocities.begin()[i % velocities.size()], gates.begin()[i % gates.size()]);
    ++i;
  }
  return *this;
}

ProgramBuilder& ProgramBuilder::Mute(int step, bool on)
{
  return StepValue(kStepMute, step, on ? 1 : 0);
}

ProgramBuilder& ProgramBuilder::Skip(int step, bool on)
{
  return StepValue(kStepSkip, step, on ? 1 : 0);
}

ProgramBuilder& ProgramBuilder::Rhythm(int bank, const char* pattern)
{
  Require(std::strlen(pattern) == kStepsPerBank, mName + ": a rhythm has 16 places");
  for (int k = 0; k < kStepsPerBank; ++k)
    Mute(bank * kStepsPerBank + k, pattern[k] == '.');
  return *this;
}

ProgramBuilder& ProgramBuilder::Controls(int rowBase, int first, std::initializer_list<int> values)
{
  int step = first;
  for (const int value : values)
    StepValue(rowBase, step++, value);
  return *this;
}
