#pragma once
// One parameter: kind, range, value, default, the mapping between its plain value and
// the normalised 0..1 value that hosts and controls use, and its value text.
//
// No lock of its own: readers and writers are serialised by the plug-in lock or run on
// the thread that owns the operation.

#include <vector>

using DisplayFunc = void (*)(double value, char* out);

double FromNormalizedParam(double normalized, double min, double max, double shape);
double ToNormalizedParam(double value, double min, double max, double shape);
// exp(ln(10) / 20 x decibels), the factor written to 13 significant digits.
double DBToAmp(double decibels);

class IParam
{
public:
  enum EParamType { kTypeNone = 0, kTypeBool, kTypeInt, kTypeEnum, kTypeDouble };
  static constexpr int kTextLength = 32; // names, labels, groups, display texts: 31 characters

  IParam() = default;

  void InitBool(const char* name, bool defaultValue, const char* label = "", const char* group = "");
  void InitEnum(const char* name, int defaultValue, int count, const char* label = "", const char* group = "");
  void InitInt(const char* name, int defaultValue, int min, int max, const char* label = "", const char* group = "");
  void InitDouble(const char* name, double defaultValue, double min, double max, double step,
                  const char* label = "", const char* group = "", double shape = 1.0);
  void SetShape(double shape);
  void SetDisplayText(int value, const char* text);
  void SetDisplayFunc(DisplayFunc func) { mDisplayFunc = func; }

  void Set(double value);
  void SetNormalized(double normalized);
  void SetToDefault() { mValue = mDefault; }

  double Value() const { return mValue; }
  int Int() const;
  bool Bool() const { return mValue >= 0.5; }
  double DBToAmp() const { return ::DBToAmp(mValue); }
  EParamType Type() const { return static_cast<EParamType>(mType); }

  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  double GetStep() const { return mStep; }
  double GetShape() const { return mShape; }
  double GetDefault() const { return mDefault; }
  int GetDisplayPrecision() const { return mDisplayPrecision; }
  void GetBounds(double* min, double* max) const { *min = mMin; *max = mMax; }

  double GetNormalized() const { return GetNormalized(mValue); }
  double GetNormalized(double value) const;
  double GetNonNormalized(double normalized) const;
  double GetDefaultNormalized() const;

  // The caller's buffer holds the longest text the parameter makes (64 bytes always do).
  void GetDisplayForHost(double value, bool normalized, char* out, bool withDisplayText = true) const;
  void GetDisplayForHost(char* out) const { GetDisplayForHost(mValue, false, out, true); }
  // The display text of a whole value, or "" (never null).
  const char* GetDisplayText(int value) const;
  // Entry index must lie in 0..GetNDisplayTexts() - 1.
  const char* GetDisplayTextAtIdx(int index, int* value = nullptr) const;
  int GetNDisplayTexts() const { return static_cast<int>(mDisplayTexts.size()); }
  bool MapDisplayText(const char* text, int* value) const;

  const char* GetNameForHost() const { return mName; }
  const char* GetLabelForHost() const;
  const char* GetParamGroupForHost() const { return mParamGroup; }
  bool GetNegateDisplay() const { return mNegateDisplay; }
  void SetNegateDisplay(bool negate) { mNegateDisplay = negate; }

private:
  struct DisplayText
  {
    int mValue;
    char mText[kTextLength];
  };

  DisplayFunc mDisplayFunc = nullptr;
  int mType = kTypeNone;
  double mValue = 0.0;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mShape = 1.0;
  double mDefault = 0.0;
  int mDisplayPrecision = 0;
  char mName[kTextLength] = {};
  char mLabel[kTextLength] = {};
  char mParamGroup[kTextLength] = {};
  bool mNegateDisplay = false;
  std::vector<DisplayText> mDisplayTexts;
};
