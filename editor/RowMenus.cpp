/*
 * Builds the row menus from constant tables. Each RowItem is either a text with a value or, when
 * its text is null, a separator, and AddItems walks a table in order. Pitch and Octave items are
 * generated instead, as transposes over a range that is the same each way. Skip and Mute share the
 * pattern codes but list them in opposite orders. As a result, "Enable…" in Skip and "Unmute…" in
 * Mute both send 0..4, which clear the flag, and each menu opens with the action its label
 * suggests.
 */
#include "RowMenus.h"

#include <cstdio>

#include "editor/ValuePopupMenuItem.h"
#include "engine/ParamIds.h"

namespace {

// The longest generated text is "Transpose -2 Octave", 19 characters plus the terminator; snprintf
// cuts anything longer to fit.
constexpr int kItemTextSize = 32;
constexpr int kPitchRange = 11;  // semitones each way
constexpr int kOctaveRange = 2;  // octaves each way

struct RowItem
{
  const char* mText; // null: a separator
  double mValue;
};

// Skip and Mute share the pattern codes: 0..4 turn the flag off for all, odd, even, 1 - 8
// and 9 - 16 steps, 5..9 turn it on for the same steps, 10 inverts.
constexpr RowItem kSkipItems[] = {
  {"Enable all steps", 0},       {"Enable all odd steps", 1},  {"Enable all even steps", 2},
  {"Enable steps 1 - 8", 3},     {"Enable steps 9 - 16", 4},   {nullptr, 0},
  {"Disable all steps", 5},      {"Disable all odd steps", 6}, {"Disable all even steps", 7},
  {"Disable steps 1 - 8", 8},    {"Disable steps 9 - 16", 9},  {nullptr, 0},
  {"Invert", 10},
};

constexpr RowItem kMuteItems[] = {
  {"Mute all steps", 5},       {"Mute all odd steps", 6},   {"Mute all even steps", 7},
  {"Mute steps 1 - 8", 8},     {"Mute steps 9 - 16", 9},    {nullptr, 0},
  {"Unmute all steps", 0},     {"Unmute all odd steps", 1}, {"Unmute all even steps", 2},
  {"Unmute steps 1 - 8", 3},   {"Unmute steps 9 - 16", 4},  {nullptr, 0},
  {"Invert", 10},
};

constexpr RowItem kVelocityItems[] = {
  {"Set to 100", 100}, {nullptr, 0},     {"Minus 50", -50}, {"Minus 10", -10}, {"Minus 1", -1},
  {nullptr, 0},        {"Plus 1", 1},    {"Plus 10", 10},   {"Plus 50", 50},
};

// "Set to 0.10" and "Plus 0.10" both carry 0.1, so for the gate row the value alone does not tell
// them apart; only their places in the menu differ.
constexpr RowItem kGateItems[] = {
  {"Set to 0.10", 0.1},  {"Set to 0.50", 0.5},  {"Set to 0.99", 0.99}, {"Set to Tie", 1.0},
  {nullptr, 0},          {"Minus 0.50", -0.5},  {"Minus 0.10", -0.1},  {"Minus 0.01", -0.01},
  {nullptr, 0},          {"Plus 0.01", 0.01},   {"Plus 0.10", 0.1},    {"Plus 0.50", 0.5},
};

constexpr RowItem kControllerItems[] = {
  {"Set to 0", 0},   {"Set to 64", 64}, {"Set to 127", 127}, {nullptr, 0},
  {"Minus 64", -64}, {"Minus 16", -16}, {"Minus 1", -1},     {nullptr, 0},
  {"Plus 1", 1},     {"Plus 16", 16},   {"Plus 64", 64},
};

void AddItem(IPopupMenu* menu, const char* text, double value)
{
  menu->AddItem(new ValuePopupMenuItem(text, value, IPopupMenuItem::kNoFlags), -1);
}

void AddSeparator(IPopupMenu* menu)
{
  // Separators are ValuePopupMenuItems too, with value 0.0, so every item in these menus carries a
  // value.
  menu->AddItem(new ValuePopupMenuItem("", 0.0, IPopupMenuItem::kSeparator), -1);
}

template <size_t N>
void AddItems(IPopupMenu* menu, const RowItem (&items)[N])
{
  for (const RowItem& item : items)
  {
    if (item.mText)
      AddItem(menu, item.mText, item.mValue);
    else
      AddSeparator(menu);
  }
}

// "Set to 0", a separator, then "Transpose %+i" and the suffix for each amount from -range
// to +range, with a separator in place of 0.
void AddTransposeItems(IPopupMenu* menu, int range, const char* suffix)
{
  AddItem(menu, "Set to 0", 0.0);
  AddSeparator(menu);
  char text[kItemTextSize];
  // For range 2 the loop yields -2, -1, a separator, +1 and +2. The %+i format puts a sign on both
  // sides, giving texts such as "Transpose +1 Octave".
  for (int n = -range; n <= range; ++n)
  {
    if (n == 0)
    {
      AddSeparator(menu);
      continue;
    }
    // Each item gets a fresh copy of the text from the same buffer, which is overwritten on the
    // next pass.
    std::snprintf(text, sizeof text, "Transpose %+i%s", n, suffix);
    AddItem(menu, text, static_cast<double>(n));
  }
}

} // namespace

void AddRowMenuItems(IPopupMenu* menu, int tag)
{
  if (!menu)
    return;
  switch (tag)
  {
    case kTagRowMenuSkip: AddItems(menu, kSkipItems); break;
    case kTagRowMenuPitch: AddTransposeItems(menu, kPitchRange, ""); break;
    case kTagRowMenuOctave: AddTransposeItems(menu, kOctaveRange, " Octave"); break;
    case kTagRowMenuVelocity: AddItems(menu, kVelocityItems); break;
    case kTagRowMenuGate: AddItems(menu, kGateItems); break;
    case kTagRowMenuMute: AddItems(menu, kMuteItems); break;
    default: break;
  }
}

void AddControllerRowMenuItems(IPopupMenu* menu)
{
  if (menu)
    AddItems(menu, kControllerItems);
}
