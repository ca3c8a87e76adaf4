#pragma once
// What a control's normalised value stands for in its parameter. The editor's boxes draw,
// check and push from their own value, the copy that the kit keeps in step with the
// parameter on the GUI thread, so they never read a parameter while another thread writes
// it. GUI thread.

#include <algorithm>
#include <cmath>

#include "kit/base/NumberText.h"
#include "kit/base/WDL_Mutex.h"
#include "kit/plug/IParam.h"
#include "kit/plug/IPlugBase.h"

// The plain value: a normalised value outside 0..1 counts as the nearest end and one that is
// not a number as 0, so the result always lies in the parameter's range; whole-numbered
// kinds snap to their step as IParam::SetNormalized does (a plain cut could turn 64 into
// 63.999... and so 63).
inline double PlainValueOf(const IParam& param, double normalized)
{
  if (!(normalized >= 0.0))
    normalized = 0.0;
  else if (normalized > 1.0)
    normalized = 1.0;
  double value = param.GetNonNormalized(normalized);
  if (param.Type() != IParam::kTypeDouble && param.GetStep() > 0.0)
    value = std::floor(0.5 + value / param.GetStep()) * param.GetStep();
  return std::clamp(value, param.GetMin(), param.GetMax());
}

inline int IntValueOf(const IParam& param, double normalized)
{
  return NumberText::TruncToInt(PlainValueOf(param, normalized));
}

// The parameter's normalised value, read under the plug-in lock: a control's first value,
// and the current value a menu checks when it opens (the control's own copy may still wait
// for a change another thread made). 0 when the index names no parameter.
inline double NormalizedParamValue(IPlugBase* plug, int paramIdx)
{
  WDL_MutexLock lock(plug->GetMutex());
  const IParam* param = plug->GetParam(paramIdx);
  return param ? param->GetNormalized() : 0.0;
}
