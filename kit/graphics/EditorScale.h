#pragma once
// The editor's scale: the layout stays in its units (the 100% pixels every position and
// size is given in), the window and its pictures are drawn larger. Scales run from 100% to
// 300% in steps of 25%, as whole percents. Who chooses, first to last that has a say: the
// user (the editor's "Editor Size", kept in the ini file), the host (a form that passes
// the host's scale), the desktop (GDK_SCALE, then Xft.dpi at 96 dpi = 100%), else 100%.
//
// Pure functions of their arguments: any thread.

#include <string>

#include "IGraphicsStructs.h"

namespace EditorScale {

inline constexpr int kMinPercent = 100;
inline constexpr int kMaxPercent = 300;
inline constexpr int kStepPercent = 25;
inline constexpr int kNumSteps = (kMaxPercent - kMinPercent) / kStepPercent + 1;
// No choice: the next one down the line decides.
inline constexpr int kNone = 0;

// The i-th step (0 .. kNumSteps - 1): 100, 125, ... 300.
constexpr int Step(int i)
{
  return kMinPercent + i * kStepPercent;
}
constexpr bool IsStep(int percent)
{
  return percent >= kMinPercent && percent <= kMaxPercent && (percent - kMinPercent) % kStepPercent == 0;
}

// The nearest step to a scale in percent (halves round up); above 300% gives 300, below
// 100% gives 100. Not a number, zero or a negative scale has no step: kNone.
int NearestStep(double percent);

// The user's choice as the ini file keeps it: "Auto" (kNone), or a percent with or without
// '%' ("150", "150%"), rounded to the nearest step. Anything else (empty, text, 0, a
// negative number) is refused: kNone, and ok false when given.
int ParseChoice(const std::string& text, bool* ok = nullptr);
// "Auto" for kNone, else the percent ("150").
std::string FormatChoice(int percent);
// The menu's text of a choice: "Auto", "100%" ... "300%".
std::string ChoiceLabel(int percent);

// The desktop's scale from GDK_SCALE (a whole factor: "2" is 200%) or from Xft.dpi (dots
// per inch, 96 is 100%); kNone when the text is absent or no usable number.
int FromGdkScale(const char* text);
int FromXftDpi(const char* text);
// Xft.dpi's value in an X resource database text ("Xft.dpi:\t192\n..."); "" when absent.
std::string XftDpiOf(const char* resources);

// The first choice that is there (user, host, desktop), else 100%.
int Choose(int user, int host, int desktop);

// The largest step up to percent at which a window of the layout size (in layout units)
// fits the available area (in pixels); 100% when none does. An empty area limits nothing.
int LargestFitting(int percent, int layoutWidth, int layoutHeight, int availableWidth, int availableHeight);

// ---- Between layout units and window pixels at a scale. ----
// A layout coordinate in pixels: rounded to the nearest pixel, so that neighbouring
// rectangles stay neighbours.
constexpr int ToPixels(int layout, int percent)
{
  const long long scaled = static_cast<long long>(layout) * percent + 50;
  return static_cast<int>(scaled >= 0 ? scaled / 100 : -((-scaled + 99) / 100));
}
constexpr IRECT ToPixels(const IRECT& r, int percent)
{
  return IRECT(ToPixels(r.L, percent), ToPixels(r.T, percent), ToPixels(r.R, percent), ToPixels(r.B, percent));
}
// The layout coordinate whose pixels (as ToPixels gives them) hold a window pixel.
constexpr int ToLayout(int pixel, int percent)
{
  // The x with x < (pixel + 1/2) / scale <= x + 1.
  const long long twice = (2LL * pixel + 1) * 100;
  const long long d = 2LL * percent;
  const long long ceiling = twice >= 0 ? (twice + d - 1) / d : -((-twice) / d);
  return static_cast<int>(ceiling - 1);
}
// The smallest layout rectangle that covers a rectangle of pixels.
constexpr IRECT CoveringLayout(const IRECT& r, int percent)
{
  if (r.Empty())
    return IRECT();
  const auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  const auto ceilDiv = [&](long long a, long long b) { return -floorDiv(-a, b); };
  return IRECT(static_cast<int>(floorDiv(100LL * r.L, percent)), static_cast<int>(floorDiv(100LL * r.T, percent)),
               static_cast<int>(ceilDiv(100LL * r.R, percent)), static_cast<int>(ceilDiv(100LL * r.B, percent)));
}

} // namespace EditorScale
