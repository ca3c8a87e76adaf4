// Row operations of the editor's row menus: one row of the 16 steps of the shown bank, and
// the copy of a whole bank. The values change directly (no change notification): the engine
// reads them when the steps next trigger, and a Skip change reaches the chain at its next
// rebuild; the host only hears that the state changed. The GUI thread calls these; they run
// under the plug-in lock, since the audio thread reads the same step values.

#include "engine/Gantrix.h"

namespace {

enum EStepPattern
{
  kPatternAllOff = 0,
  kPatternOddOff,
  kPatternEvenOff,
  kPatternFirstHalfOff,
  kPatternSecondHalfOff,
  kPatternAllOn,
  kPatternOddOn,
  kPatternEvenOn,
  kPatternFirstHalfOn,
  kPatternSecondHalfOn,
  kPatternInvert,
};

// Whether pattern code touches place k (0..15) of a bank; the table counts places 1..16.
bool PatternTouches(int code, int place)
{
  const int number = place + 1;
  switch (code % 5)
  {
    case 0: return true;
    case 1: return number % 2 == 1;
    case 2: return number % 2 == 0;
    case 3: return number <= 8;
    default: return number > 8;
  }
}

bool IsBank(int bank)
{
  return bank >= 0 && bank < kNumBanks;
}

} // namespace

void Gantrix::SetRow(int rowBase, double value)
{
  WDL_MutexLock lock(GetMutex());
  for (int k = 0; k < kStepsPerBank; ++k)
    GetParam(rowBase + mShownBank * kStepsPerBank + k)->Set(value);
  RedrawParamControls();
  InformHostOfStateChange();
}

void Gantrix::ResetRow(int rowBase)
{
  WDL_MutexLock lock(GetMutex());
  for (int k = 0; k < kStepsPerBank; ++k)
    GetParam(rowBase + mShownBank * kStepsPerBank + k)->SetToDefault();
  RedrawParamControls();
  InformHostOfStateChange();
}

void Gantrix::AddToRow(int rowBase, int amount)
{
  WDL_MutexLock lock(GetMutex());
  for (int k = 0; k < kStepsPerBank; ++k)
  {
    IParam* param = GetParam(rowBase + mShownBank * kStepsPerBank + k);
    const int value = param->Int();
    if (value + amount != value)
      param->Set(value + amount); // clamped at the row's limits, never wrapped
  }
  RedrawParamControls();
  InformHostOfStateChange();
}

void Gantrix::AddToGateRow(double amount)
{
  WDL_MutexLock lock(GetMutex());
  for (int k = 0; k < kStepsPerBank; ++k)
  {
    IParam* param = GetParam(kStepGate + mShownBank * kStepsPerBank + k);
    const double value = param->Value();
    if (value + amount != value)
      param->Set(value + amount);
  }
  RedrawParamControls();
  InformHostOfStateChange();
}

void Gantrix::TransposePitchRow(int semitones)
{
  WDL_MutexLock lock(GetMutex());
  for (int k = 0; k < kStepsPerBank; ++k)
  {
    const int step = mShownBank * kStepsPerBank + k;
    IParam* pitch = GetParam(kStepPitch + step);
    const int minimum = static_cast<int>(pitch->GetMin());
    const int maximum = static_cast<int>(pitch->GetMax());
    const int oldPitch = pitch->Int();
    int newPitch = oldPitch + semitones;
    int carry = 0;
    // Wrapping keeps the sounding note: the octave takes the carry, up to its own limits.
    while (newPitch < minimum)
    {
      newPitch -= minimum;
      --carry;
    }
    while (newPitch > maximum)
    {
      newPitch -= maximum;
      ++carry;
    }
    if (carry != 0)
    {
      IParam* octave = GetParam(kStepOctave + step);
      const int oldOctave = octave->Int();
      if (oldOctave + carry != oldOctave)
        octave->Set(oldOctave + carry);
    }
    if (newPitch != oldPitch)
      pitch->Set(newPitch);
  }
  RedrawParamControls();
  InformHostOfStateChange();
}

void Gantrix::SetStepPattern(bool muteRow, int code)
{
  if (code < kPatternAllOff || code > kPatternInvert)
    return;
  WDL_MutexLock lock(GetMutex());
  const int rowBase = muteRow ? kStepMute : kStepSkip;
  for (int k = 0; k < kStepsPerBank; ++k)
  {
    IParam* param = GetParam(rowBase + mShownBank * kStepsPerBank + k);
    if (code == kPatternInvert)
      param->SetNormalized(1.0 - param->GetNormalized());
    else if (PatternTouches(code, k))
      param->SetNormalized(code >= kPatternAllOn ? 1.0 : 0.0);
  }
  RedrawParamControls();
  InformHostOfStateChange();
}

void Gantrix::CopyBank(int fromBank, int toBank, bool redraw)
{
  if (!IsBank(fromBank) || !IsBank(toBank) || fromBank == toBank)
    return;
  WDL_MutexLock lock(GetMutex());
  for (const int rowBase : kStepRowBases)
  {
    for (int k = 0; k < kStepsPerBank; ++k)
    {
      const double normalized = GetParam(rowBase + fromBank * kStepsPerBank + k)->GetNormalized();
      GetParam(rowBase + toBank * kStepsPerBank + k)->SetNormalized(normalized);
    }
  }
  if (redraw)
    RedrawParamControls();
  InformHostOfStateChange();
}
