/*
 * Matches saved port names against the current list and gives duplicate names their own texts.
 */
#include "MidiPortLookup.h"

#include <set>

namespace {

char AsciiLower(char c)
{
  // Only ASCII A to Z fold; every other byte, including UTF-8 sequences, must match exactly.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  return true;
}

} // namespace

// Two passes, so an exact match wins even over an earlier case-insensitive one: names {"synth",
// "Synth"} give 1 for "Synth" and 0 for "SYNTH".
int FindPortName(const std::vector<std::string>& names, const std::string& name)
{
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name)
      return static_cast<int>(i);
  for (size_t i = 0; i < names.size(); ++i)
    if (EqualIgnoringCase(names[i], name))
      return static_cast<int>(i);
  return -1;
}

std::vector<std::string> DistinctPortNames(const std::vector<std::string>& names)
{
  // Every name the library reports is taken first: a suffix never makes the text of
  // another port.
  std::set<std::string> taken(names.begin(), names.end());
  std::set<std::string> seen;
  std::vector<std::string> distinct;
  for (const std::string& name : names)
  {
    if (seen.insert(name).second)
    {
      distinct.push_back(name);
      continue;
    }
    std::string text;
    // Example: names {"A", "A", "A (2)"}: the second "A" skips "A (2)", which is taken, and
    // becomes "A (3)"; the result is {"A", "A (3)", "A (2)"}.
    for (int ordinal = 2;; ++ordinal)
    {
      text = name + " (" + std::to_string(ordinal) + ")";
      if (!taken.count(text))
        break;
    }
    // Marking the chosen text taken makes a third duplicate move on to the next free ordinal.
    taken.insert(text);
    distinct.push_back(text);
  }
  return distinct;
}
