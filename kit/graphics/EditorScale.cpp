/*
 * Turns user text, GDK scale factors and Xft.dpi settings into scale percentages on the step grid,
 * and rounds any percentage to its nearest step. It also picks the first usable choice in priority
 * order and lowers a scale until the scaled layout fits the available space.
 */
#include "EditorScale.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace EditorScale {

namespace {

constexpr double kDesktopDpiAt100 = 96.0;
constexpr const char* kAuto = "Auto";

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
  if (a.size() != std::strlen(b))
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string Trimmed(const std::string& text)
{
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
    ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
    --end;
  return text.substr(begin, end - begin);
}

// A plain decimal number (digits with at most one point, no sign, nothing after it but
// what allowedSuffix names); false for anything else.
bool ParseNumber(const std::string& text, const char* allowedSuffix, double* value)
{
  // The suffix is cut before trimming, so "150 %" and "150%" both read as 150; a suffix on its own
  // is not cut and fails as a non-digit.
  std::string digits = text;
  if (allowedSuffix && *allowedSuffix && digits.size() > std::strlen(allowedSuffix) &&
      digits.compare(digits.size() - std::strlen(allowedSuffix), std::string::npos, allowedSuffix) == 0)
    digits.resize(digits.size() - std::strlen(allowedSuffix));
  digits = Trimmed(digits);
  if (digits.empty() || digits.size() > 16)
    return false;
  double whole = 0.0;
  double fraction = 0.0;
  double weight = 1.0;
  bool point = false;
  bool anyDigit = false;
  for (const char c : digits)
  {
    // A second point falls through to the digit check and fails, so "1.2.3" is refused.
    if (c == '.' && !point)
    {
      point = true;
      continue;
    }
    if (c < '0' || c > '9')
      return false;
    anyDigit = true;
    if (point)
    {
      weight /= 10.0;
      fraction += (c - '0') * weight;
    }
    else
    {
      whole = whole * 10.0 + (c - '0');
    }
  }
  if (!anyDigit)
    return false;
  *value = whole + fraction;
  return true;
}

} // namespace

int NearestStep(double percent)
{
  // The negated test also catches NaN.
  if (!(percent > 0.0))
    return kNone;
  if (percent >= kMaxPercent)
    return kMaxPercent;
  if (percent <= kMinPercent)
    return kMinPercent;
  // Counts whole steps above kMinPercent, rounding halves up by adding 0.5 before the floor.
  const int steps = static_cast<int>(std::floor((percent - kMinPercent) / kStepPercent + 0.5));
  return Step(steps);
}

int ParseChoice(const std::string& text, bool* ok)
{
  const std::string trimmed = Trimmed(text);
  double percent = 0.0;
  int choice = kNone;
  // "Auto" in any letter case is understood and returns kNone. A number past either end of the
  // range is clamped by NearestStep, so among numbers only zero fails.
  bool understood = EqualsIgnoringCase(trimmed, kAuto);
  if (!understood && ParseNumber(trimmed, "%", &percent))
  {
    choice = NearestStep(percent);
    understood = choice != kNone;
  }
  if (ok)
    *ok = understood;
  return choice;
}

std::string FormatChoice(int percent)
{
  return IsStep(percent) ? std::to_string(percent) : std::string(kAuto);
}

std::string ChoiceLabel(int percent)
{
  return IsStep(percent) ? std::to_string(percent) + "%" : std::string(kAuto);
}

int FromGdkScale(const char* text)
{
  double factor = 0.0;
  if (!text || !ParseNumber(text, nullptr, &factor))
    return kNone;
  return NearestStep(factor * 100.0);
}

int FromXftDpi(const char* text)
{
  double dpi = 0.0;
  if (!text || !ParseNumber(text, nullptr, &dpi))
    return kNone;
  // For example, 144 dpi over the 96 that counts as 100 percent gives 150 before rounding to a
  // step.
  return NearestStep(dpi / kDesktopDpiAt100 * 100.0);
}

std::string XftDpiOf(const char* resources)
{
  if (!resources)
    return {};
  // One "name:\tvalue" a line; the last line that names it wins, as in the X resource
  // database.
  std::string found;
  for (const char* line = resources; *line;)
  {
    const char* end = std::strchr(line, '\n');
    const std::string text(line, end ? static_cast<size_t>(end - line) : std::strlen(line));
    const size_t colon = text.find(':');
    // Lines without a colon, or naming another resource, are skipped.
    if (colon != std::string::npos && Trimmed(text.substr(0, colon)) == "Xft.dpi")
      found = Trimmed(text.substr(colon + 1));
    if (!end)
      break;
    line = end + 1;
  }
  return found;
}

int Choose(int user, int host, int desktop)
{
  // The first argument that is a step wins, so a user choice overrides the host's and the
  // desktop's.
  for (const int choice : {user, host, desktop})
    if (IsStep(choice))
      return choice;
  return kMinPercent;
}

int LargestFitting(int percent, int layoutWidth, int layoutHeight, int availableWidth, int availableHeight)
{
  if (!IsStep(percent))
    percent = kMinPercent;
  // When the available space is unknown, the asked-for scale is kept.
  if (availableWidth <= 0 || availableHeight <= 0)
    return percent;
  // Walks down one step at a time; kMinPercent is returned even when it does not fit.
  for (; percent > kMinPercent; percent -= kStepPercent)
    if (ToPixels(layoutWidth, percent) <= availableWidth && ToPixels(layoutHeight, percent) <= availableHeight)
      return percent;
  return kMinPercent;
}

} // namespace EditorScale
