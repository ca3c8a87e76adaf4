/*
 * Checks the parameter table against fixed expectations: name, kind, range, step, default, label
 * and display text for sampled parameters, then the step names, chosen value texts, the shaping of
 * normalised values, and texts under a foreign locale. Indices 0..15 are the synth, 16..31 the
 * sixteen bank switches and 32..45 the sequencer settings. After that come eight rows of 256 step
 * values, starting at 46, 302, 558 and so on, up to 2093.
 */
#include <gtest/gtest.h>

#include "support/PlugFixture.h"

namespace {

// One expected parameter; defaultText is the text DisplayText makes from defaultValue.
struct ParamCase
{
  int index;
  const char* name;
  IParam::EParamType type;
  double min, max, step, defaultValue;
  const char* label;
  const char* defaultText;
};

// Samples the first and last entry of each block. For example, Pitch 256 at 301 and Octave 1 at
// 302 mark the 256-wide step rows.
const ParamCase kParamCases[] = {
  {0, "S: On/Off", IParam::kTypeEnum, 0, 1, 1, 0, "", "Off"},
  {1, "S: Volume", IParam::kTypeDouble, 0, 2, 0.01, 1, "", "0.0"},
  {2, "S: Master Tune", IParam::kTypeInt, -127, 128, 1, 0, "", "0"},
  {3, "S: Portamento", IParam::kTypeDouble, 0, 5, 0.001, 0, "", "0.000"},
  {4, "S: Porta. Legato", IParam::kTypeEnum, 0, 1, 1, 0, "", "On"},
  {5, "S: Octave", IParam::kTypeEnum, 0, 2, 1, 1, "", "8'"},
  {6, "S: Waveform", IParam::kTypeEnum, 0, 2, 1, 0, "", "Saw"},
  {7, "S: Cutoff", IParam::kTypeDouble, 0, 1, 0.001, 1, "", "19912"},
  {8, "S: Resonance", IParam::kTypeDouble, 0, 1, 0.01, 0, "", "0.00"},
  {9, "S: Filter Env.", IParam::kTypeDouble, -1, 1, 0.01, 0, "", "0.00"},
  {10, "S: Filter Track", IParam::kTypeDouble, -1, 1, 0.01, 0, "", "0.00"},
  {11, "S: Filter Velo.", IParam::kTypeDouble, -1, 1, 0.01, 0, "", "0.00"},
  {12, "S: Env. Trigger", IParam::kTypeEnum, 0, 1, 1, 0, "", "Single"},
  {13, "S: Env. Decay", IParam::kTypeDouble, 0, 1, 0.01, 0.5, "", "0.50"},
  {14, "S: Amp Mode", IParam::kTypeEnum, 0, 1, 1, 1, "", "Gate"},
  {15, "S: Amp Velocity", IParam::kTypeDouble, -1, 1, 0.01, 0, "", "0.00"},
  {16, "Bank 1", IParam::kTypeEnum, 0, 1, 1, 0, "", "Off"},
  {31, "Bank 16", IParam::kTypeEnum, 0, 1, 1, 0, "", "Off"},
  {32, "Tempo", IParam::kTypeInt, 1, 960, 1, 120, "", "120"},
  {33, "Sync", IParam::kTypeEnum, 0, 1, 1, 0, "", "Off"},
  {34, "Division", IParam::kTypeEnum, 0, 19, 1, 15, "", "1/16"},
  {35, "Swing", IParam::kTypeDouble, 25, 75, 1, 50, "%", "50"},
  {36, "Reset on Play", IParam::kTypeEnum, 0, 1, 1, 1, "", "On"},
  {37, "Loop", IParam::kTypeEnum, 0, 1, 1, 1, "", "On"},
  {38, "Mode", IParam::kTypeEnum, 0, 4, 1, 0, "", "Forward"},
  {39, "Note->Play", IParam::kTypeEnum, 0, 1, 1, 0, "", "Off"},
  {40, "Note->Stop", IParam::kTypeEnum, 0, 1, 1, 0, "", "Off"},
  {41, "Note->Transpose", IParam::kTypeEnum, 0, 1, 1, 0, "", "Off"},
  {42, "Pivot Key", IParam::kTypeInt, 0, 127, 1, 60, "", "60"},
  {43, "MIDI Channel", IParam::kTypeInt, 1, 16, 1, 1, "", "1"},
  {44, "Control A", IParam::kTypeEnum, 0, 136, 1, 26, "", "010    Pan"},
  {45, "Control B", IParam::kTypeEnum, 0, 136, 1, 17, "", "001    Modulation Wheel"},
  {46, "Pitch 1", IParam::kTypeInt, -12, 12, 1, 0, "", "0"},
  {301, "Pitch 256", IParam::kTypeInt, -12, 12, 1, 0, "", "0"},
  {302, "Octave 1", IParam::kTypeInt, -4, 4, 1, 0, "", "0"},
  {558, "Velocity 1", IParam::kTypeInt, 0, 127, 1, 100, "", "100"},
  {814, "Gate 1", IParam::kTypeDouble, 0, 1, 0.01, 0.5, "", "0.50"},
  {1070, "Control A 1", IParam::kTypeInt, 0, 127, 1, 64, "", "64"},
  {1326, "Control B 1", IParam::kTypeInt, 0, 127, 1, 0, "", "0"},
  {1582, "Skip 1", IParam::kTypeBool, 0, 1, 1, 0, "", "off"},
  {1598, "Skip 17", IParam::kTypeBool, 0, 1, 1, 0, "", "off"},
  {1838, "Mute 1", IParam::kTypeBool, 0, 1, 1, 0, "", "off"},
  {2093, "Mute 256", IParam::kTypeBool, 0, 1, 1, 0, "", "off"},
};

} // namespace

TEST(ParameterTable, EveryParameterHasItsNameKindRangeAndDefault)
{
  PlugPtr plug = MakeTestPlug();
  // Program 0 comes from the factory bank: initialising it brings every default back.
  plug->InitializeProgram();
  for (const ParamCase& c : kParamCases)
  {
    SCOPED_TRACE(c.index);
    IParam* param = plug->GetParam(c.index);
    ASSERT_NE(param, nullptr);
    EXPECT_STREQ(param->GetNameForHost(), c.name);
    EXPECT_EQ(param->Type(), c.type);
    EXPECT_EQ(param->GetMin(), c.min);
    EXPECT_EQ(param->GetMax(), c.max);
    EXPECT_EQ(param->GetStep(), c.step);
    EXPECT_EQ(param->GetDefault(), c.defaultValue);
    // Value equals the default only because InitializeProgram was called first.
    EXPECT_EQ(param->Value(), c.defaultValue);
    EXPECT_STREQ(param->GetLabelForHost(), c.label);
    EXPECT_STREQ(param->GetParamGroupForHost(), "");
    EXPECT_EQ(DisplayText(*plug, c.index, c.defaultValue), c.defaultText);
  }
}

// Names count steps from 1 while indices count from 0, so kStepRowBases[row] + 0 is "... 1".
// Indices at kNumAllParams or below 0 return null.
TEST(ParameterTable, StepNamesCountStepsFromOne)
{
  PlugPtr plug = MakeTestPlug();
  const char* formats[] = {"Pitch %d", "Octave %d", "Velocity %d", "Gate %d",
                           "Control A %d", "Control B %d", "Skip %d", "Mute %d"};
  for (int row = 0; row < kNumStepRows; ++row)
  {
    for (int step = 0; step < kNumSteps; ++step)
    {
      char expected[32];
      std::snprintf(expected, sizeof expected, formats[row], step + 1);
      ASSERT_STREQ(plug->GetParam(kStepRowBases[row] + step)->GetNameForHost(), expected);
    }
  }
  EXPECT_EQ(plug->GetParam(kNumAllParams), nullptr);
  EXPECT_EQ(plug->GetParam(-1), nullptr);
}

// Control A and B values 0..15 name synth parameters, 16..135 name controllers 0..119 with
// three-digit numbers, and 136 is "off". For example, 26 - 16 = 10 gives "010    Pan". Volume
// reads in decibels: 0.5 is -6.0, 2.0 is 6.0 and 0 is "-oo". A gate of 1.0 shows "---".
TEST(ParameterTable, ValueTexts)
{
  PlugPtr plug = MakeTestPlug();
  const struct
  {
    int index;
    double value;
    const char* text;
  } cases[] = {
    {kSynthVolume, 0.0, "-oo"},       {kSynthVolume, 0.5, "-6.0"},
    {kSynthVolume, 1.0, "0.0"},       {kSynthVolume, 2.0, "6.0"},
    {kSynthMasterTune, 128, "100"},   {kSynthMasterTune, -127, "-99"},
    {kSynthCutoff, 0.0, "8"},         {kSynthCutoff, 1.0, "19912"},
    {kSynthPortamento, 0.3125, "0.312"},
    {kStepGate + 3, 0.99, "0.99"},    {kStepGate + 3, 1.0, "---"},
    {kSwing, 50, "50"},               {kDivision, 15, "1/16"},
    {kDivision, 0, "4/1"},            {kDivision, 19, "1/64"},
    {kMode, 3, "Reverse/Forward"},    {kControlA, 136, "off"},
    {kControlA, 3, "S: Portamento"},  {kControlA, 107, "091    Effects 1 Depth "},
    {kControlA, 109, "093    Effects 3 Depth "}, {kControlA, 108, "092    Effects 2 Depth"},
    {kControlA, 16, "000    Bank Select"}, {kControlA, 19, "003    Undefined (3)"},
    {kControlA, 135, "119    Undefined (119)"}, {kControlA, 48, "032    LSB for Ctrl. 0"},
    {kControlB, 79, "063    LSB for Ctrl. 31"}, {kControlB, 86, "070    Sound Ctrl. 1"},
    {kControlB, 95, "079    Sound Ctrl. 10"}, {kControlB, 104, "088    HiRes Velo Prefix"},
    {kStepSkip, 1.0, "on"},           {kSynthOctave, 0, "16'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayText(*plug, c.index, c.value), c.text) << c.index << " " << c.value;

  // Swing has the label "%", but Skip's label stays empty even after it is set on.
  EXPECT_STREQ(plug->GetParam(kSwing)->GetLabelForHost(), "%");
  plug->GetParam(kStepSkip)->Set(1.0);
  EXPECT_STREQ(plug->GetParam(kStepSkip)->GetLabelForHost(), "");
}

TEST(ParameterTable, ShapedAndSteppedNormalisedValues)
{
  PlugPtr plug = MakeTestPlug();
  IParam* tempo = plug->GetParam(kTempo);
  tempo->SetNormalized(0.5);
  EXPECT_EQ(tempo->Value(), 481.0);

  IParam* cutoff = plug->GetParam(kSynthCutoff);
  cutoff->SetNormalized(0.25);
  EXPECT_DOUBLE_EQ(cutoff->Value(), 0.5);

  IParam* portamento = plug->GetParam(kSynthPortamento);
  portamento->SetNormalized(0.5);
  EXPECT_DOUBLE_EQ(portamento->Value(), 0.3125);
  EXPECT_EQ(DisplayText(*plug, kSynthPortamento, portamento->Value()), "0.312"); // printf rounds the exact half to even
}

// A German locale uses a decimal comma. The texts are made under it and compared only after the
// locale is back to "C", so any comma would show up in the compare.
TEST(ParameterTable, TextsDoNotDependOnTheLocale)
{
  PlugPtr plug = MakeTestPlug();
  // A host may switch the locale after the plug-in was made.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
    GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  const std::string volume = DisplayText(*plug, kSynthVolume, 0.5);
  const std::string gate = DisplayText(*plug, kStepGate, 0.25);
  const std::string portamento = DisplayText(*plug, kSynthPortamento, 1.5);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(volume, "-6.0");
  EXPECT_EQ(gate, "0.25");
  EXPECT_EQ(portamento, "1.500");
}
