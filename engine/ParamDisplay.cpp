/*
 * Writes the value texts of the computed displays into caller buffers taken to hold 64 bytes. It
 * also looks up the Control A/B target texts, giving an empty string outside 0..136.
 */
#include "ParamDisplay.h"

#include <cmath>
#include <cstring>

#include "engine/NoteFrequency.h"
#include "engine/ParameterTable.h"
#include "kit/base/NumberText.h"

namespace {

constexpr size_t kCapacity = 64;

} // namespace

const char* ControlTargetText(int target)
{
  return target >= 0 && target < kNumControlTargets ? kControlTargetTexts[static_cast<size_t>(target)] : "";
}

void FormatDecibels(double value, char* out)
{
  if (value <= 0.0)
    std::strcpy(out, "-oo");
  else
    NumberText::FormatFixed(out, kCapacity, 20.0 * std::log10(value), 1);
}

void FormatTune(double value, char* out)
{
  NumberText::FormatFixed(out, kCapacity, value * 0.78125, 0);
}

void FormatCutoff(double value, char* out)
{
  // Maps 0..1 onto pitch index 0..17281, rounding to nearest. For example, 0.5 gives index 8641
  // (note 67, remainder 65), and its frequency is shown in whole hertz.
  const int index = NumberText::TruncToInt(std::floor(value * 17281.0 + 0.5));
  NumberText::FormatInt(out, kCapacity, NumberText::TruncToInt(NoteToFrequency(index)));
}

void FormatGate(double value, char* out)
{
  if (value < 1.0)
    NumberText::FormatFixed(out, kCapacity, value, 2);
  else
    std::strcpy(out, "---");
}
