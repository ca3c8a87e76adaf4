/*
 * A parameter is set up through a chain of Init calls: each narrower kind records its type only
 * while none is set yet, then hands on to InitDouble, so InitBool leaves the type as bool while
 * InitDouble does the shared setup. Plain and normalised values are linked by a power curve, value
 * = min + normalized^shape x (max - min). Display texts form a small list that is searched in
 * order, and it serves both for showing values and for parsing text back into a value.
 */
#include "IParam.h"

#include <cmath>
#include <cstring>

#include "kit/base/NumberText.h"

namespace {

// A null source gives ""; longer text is cut to 31 characters and always terminated.
void CopyText(char* destination, const char* source)
{
  std::strncpy(destination, source ? source : "", IParam::kTextLength - 1);
  destination[IParam::kTextLength - 1] = '\0';
}

} // namespace

double FromNormalizedParam(double normalized, double min, double max, double shape)
{
  return min + std::pow(normalized, shape) * (max - min);
}

double ToNormalizedParam(double value, double min, double max, double shape)
{
  return std::pow((value - min) / (max - min), 1.0 / shape);
}

double DBToAmp(double decibels)
{
  return std::exp(0.1151292546497 * decibels);
}

void IParam::InitBool(const char* name, bool defaultValue, const char* label, const char* group)
{
  if (mType == kTypeNone)
    mType = kTypeBool;
  InitEnum(name, defaultValue ? 1 : 0, 2, label, group);
  SetDisplayText(0, "off");
  SetDisplayText(1, "on");
}

void IParam::InitEnum(const char* name, int defaultValue, int count, const char* label, const char* group)
{
  if (mType == kTypeNone)
    mType = kTypeEnum;
  InitInt(name, defaultValue, 0, count - 1, label, group);
}

void IParam::InitInt(const char* name, int defaultValue, int min, int max, const char* label, const char* group)
{
  if (mType == kTypeNone)
    mType = kTypeInt;
  InitDouble(name, defaultValue, min, max, 1.0, label, group, 1.0);
}

void IParam::InitDouble(const char* name, double defaultValue, double min, double max, double step,
                        const char* label, const char* group, double shape)
{
  if (mType == kTypeNone)
    mType = kTypeDouble;
  CopyText(mName, name);
  CopyText(mLabel, label);
  CopyText(mParamGroup, group);
  mValue = defaultValue;
  mMin = min;
  // The range always spans at least one step, which keeps max - min from being zero in
  // ToNormalizedParam; InitEnum with a count of 1 gives 0..1.
  mMax = min + step > max ? min + step : max;
  mStep = step;
  mDefault = defaultValue;

  mDisplayPrecision = 0;
  // The number of decimals shown follows the step, up to 6: a step of 0.1 gives 0.1 (not whole),
  // then 1.0 (whole), so one decimal.
  for (double s = step; mDisplayPrecision < 6 && s != std::floor(s); s *= 10.0)
    ++mDisplayPrecision;

  SetShape(shape);
}

void IParam::SetShape(double shape)
{
  // A shape of 0 is ignored and the previous shape stays, 1.0 by default.
  if (shape != 0.0)
    mShape = shape;
}

void IParam::SetDisplayText(int value, const char* text)
{
  DisplayText entry{value, {}};
  CopyText(entry.mText, text);
  // Entries are only appended; with two texts for the same value, GetDisplayText returns the first
  // one.
  mDisplayTexts.push_back(entry);
}

void IParam::Set(double value)
{
  // A value that is not a number (a corrupt file, a faulty host) leaves the parameter as it was.
  if (std::isnan(value))
    return;
  // Values outside the range are clamped to mMin or mMax.
  if (mMin > value)
    mValue = mMin;
  else if (value > mMax)
    mValue = mMax;
  else
    mValue = value;
}

void IParam::SetNormalized(double normalized)
{
  mValue = FromNormalizedParam(normalized, mMin, mMax, mShape);
  // Kinds other than double are rounded to a multiple of mStep counted from 0; for InitInt 0..10,
  // normalised 0.34 gives 3.4 and then 3.
  if (mType != kTypeDouble)
    mValue = std::floor(0.5 + mValue / mStep) * mStep;
  if (!(mValue < mMax)) // also catches a result that is not a number
    mValue = mMax;
}

int IParam::Int() const
{
  return NumberText::TruncToInt(mValue);
}

double IParam::GetNormalized(double value) const
{
  // The value is clamped to the range first, so the result stays within 0..1 for any shape.
  if (value < mMin)
    value = mMin;
  else if (value > mMax)
    value = mMax;
  return ToNormalizedParam(value, mMin, mMax, mShape);
}

double IParam::GetNonNormalized(double normalized) const
{
  return FromNormalizedParam(normalized, mMin, mMax, mShape);
}

double IParam::GetDefaultNormalized() const
{
  return ToNormalizedParam(mDefault, mMin, mMax, mShape);
}

void IParam::GetDisplayForHost(double value, bool normalized, char* out, bool withDisplayText) const
{
  if (normalized)
    value = FromNormalizedParam(value, mMin, mMax, mShape);

  // A display function, when set, overrides both the display texts and the negation.
  if (mDisplayFunc)
  {
    mDisplayFunc(value, out);
    return;
  }

  if (withDisplayText)
  {
    // A display text is looked up for the truncated value; with none, the number is shown, negated
    // when asked, using the precision derived from the step.
    const char* text = GetDisplayText(NumberText::TruncToInt(value));
    if (*text)
    {
      std::strcpy(out, text);
      return;
    }
  }

  const double shown = mNegateDisplay ? -value : value;
  constexpr size_t kNumberCapacity = 64;
  if (mDisplayPrecision == 0)
    NumberText::FormatInt(out, kNumberCapacity, NumberText::TruncToInt(shown));
  else
    NumberText::FormatFixed(out, kNumberCapacity, shown, mDisplayPrecision);
}

const char* IParam::GetDisplayText(int value) const
{
  for (const DisplayText& entry : mDisplayTexts)
    if (entry.mValue == value)
      return entry.mText;
  return "";
}

const char* IParam::GetDisplayTextAtIdx(int index, int* value) const
{
  const DisplayText& entry = mDisplayTexts[static_cast<size_t>(index)];
  if (value)
    *value = entry.mValue;
  return entry.mText;
}

// The match is exact and case-sensitive; *value is left unchanged when no text matches.
bool IParam::MapDisplayText(const char* text, int* value) const
{
  for (const DisplayText& entry : mDisplayTexts)
  {
    if (std::strcmp(entry.mText, text) == 0)
    {
      *value = entry.mValue;
      return true;
    }
  }
  return false;
}

const char* IParam::GetLabelForHost() const
{
  // The label is left out whenever the current value has a display text, so a bool shows "on"
  // rather than "on" followed by its unit.
  return *GetDisplayText(Int()) ? "" : mLabel;
}
