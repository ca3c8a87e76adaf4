// Declares every parameter of the index space from the parameter table: the 46
// host-visible ones and the 2048 steps.

#include "engine/ParameterTable.h"

#include "engine/Gantrix.h"
#include "engine/ParamDisplay.h"
#include "kit/base/WDL_String.h"

namespace {

// Plain and unlisted kinds return null, so Declare leaves the parameter's own texts or number.
DisplayFunc DisplayFuncOf(EParamDisplay display)
{
  switch (display)
  {
  case kDisplayDecibels: return FormatDecibels;
  case kDisplayTune: return FormatTune;
  case kDisplayCutoff: return FormatCutoff;
  case kDisplayGate: return FormatGate;
  case kDisplayPlain: break;
  }
  return nullptr;
}

// Bool, Int and Double parameters; Enum ones go through Synth::InitEnumParam.
void Declare(IParam* param, const ParamInfo& info, const char* name)
{
  switch (info.mType)
  {
  // Any nonzero default means on, and BoolParam entries default to 0.
  case IParam::kTypeBool: param->InitBool(name, info.mDefault != 0.0, info.mLabel); break;
  case IParam::kTypeInt:
    param->InitInt(name, static_cast<int>(info.mDefault), static_cast<int>(info.mMin), static_cast<int>(info.mMax),
                   info.mLabel);
    break;
  default:
    param->InitDouble(name, info.mDefault, info.mMin, info.mMax, info.mStep, info.mLabel, "", info.mShape);
    break;
  }
  if (const DisplayFunc func = DisplayFuncOf(info.mDisplay))
    param->SetDisplayFunc(func);
}

} // namespace

void Gantrix::InitParams()
{
  // IPlugBase::GetParam is named directly so that host-visible entries reach the base's own
  // parameters, not the step table.
  const auto declareHostParam = [this](int paramIdx, const char* name) {
    const ParamInfo& info = GetParamInfo(paramIdx);
    if (info.mType == IParam::kTypeEnum)
      InitEnumParam(paramIdx, name, static_cast<int>(info.mDefault), static_cast<int>(info.mTexts.size()),
                    info.mTexts.data());
    else
      Declare(IPlugBase::GetParam(paramIdx), info, name);
  };

  for (int paramIdx = 0; paramIdx < kBankEnable; ++paramIdx)
    declareHostParam(paramIdx, GetParamInfo(paramIdx).mName);
  for (int bank = 0; bank < kNumBanks; ++bank)
  {
    WDL_String name;
    // The entry's name is a format: bank 0 becomes "Bank 1", kept within kBankNameLength
    // characters.
    name.SetFormatted(kBankNameLength, kBankEnableParam.mName, bank + 1);
    declareHostParam(kBankEnable + bank, name.Get());
  }
  for (int paramIdx = kTempo; paramIdx < kNumParams; ++paramIdx)
    declareHostParam(paramIdx, GetParamInfo(paramIdx).mName);

  // With steps outer and rows inner, every index in 46..2093 is declared once as row base + step.
  // For example, step 3 of Gate is 814 + 3 = 817, named "Gate 4".
  for (int step = 0; step < kNumSteps; ++step)
  {
    for (int row = 0; row < kNumStepRows; ++row)
    {
      WDL_String name;
      name.SetFormatted(kStepNameLength, kStepRowParams[row].mName, step + 1);
      // This uses the overridden GetParam, so indices at or above kNumParams reach mStepParams.
      Declare(GetParam(kStepRowBases[row] + step), kStepRowParams[row], name.Get());
    }
  }
}
