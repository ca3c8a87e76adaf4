/*
 * Shows the current program's number and name in one control that covers both boxes. A click on
 * the name opens a text entry that renames the current program, and a click on the number opens a
 * menu of all programs in groups of kProgramsPerGroup. Names are copied under the plug-in lock
 * into a ProgramSnapshot and formatted outside it. Text is cut with FirstChars, which counts UTF-8
 * characters rather than bytes.
 */
#include "IMVPresetMenu.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IPopupMenu.h"

namespace {

constexpr IColor kTextColor(160, 255, 255, 255);
constexpr int kNumberLength = 2;
// "NN: " before the name in the program menu.
constexpr int kMenuItemLength = kNumberLength + 2 + IMVPresetMenu::kNameLength;
constexpr int kLabelSize = 32;
// The name handed on from the entry: the kit keeps 255 characters of it.
constexpr int kMaxEnteredName = 256;

// Continuation bytes of UTF-8 have the top two bits 10, so they never start a character.
bool IsContinuationByte(char c)
{
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first maxChars characters of a UTF-8 text; a character is never split.
std::string FirstChars(const char* text, int maxChars)
{
  std::string result;
  int chars = 0;
  for (const char* p = text; *p; ++p)
  {
    // Only the start of a character counts, and a character's continuation bytes are kept with it.
    // For example, FirstChars("aé b", 2) stops at the space and gives "aé".
    if (!IsContinuationByte(*p) && ++chars > maxChars)
      break;
    result += *p;
  }
  return result;
}

struct ProgramSnapshot
{
  int mCurrent = 0;
  std::vector<std::string> mNames;
};

// Program names change on any thread that loads a bank: copy what the box shows under the
// plug-in lock, and format outside it.
ProgramSnapshot TakeSnapshot(Gantrix* plug, bool allPrograms)
{
  ProgramSnapshot snapshot;
  // The lock is held for the whole copy, so the index and the names come from one state.
  WDL_MutexLock lock(plug->GetMutex());
  snapshot.mCurrent = plug->GetCurrentPresetIdx();
  if (allPrograms)
  {
    snapshot.mNames.reserve(static_cast<size_t>(plug->NPresets()));
    for (int i = 0; i < plug->NPresets(); ++i)
      snapshot.mNames.emplace_back(plug->GetPresetName(i));
  }
  else
  {
    // Only the current name is copied, so mNames.front() always exists for the callers that pass
    // false.
    snapshot.mNames.emplace_back(plug->GetPresetName(snapshot.mCurrent));
  }
  return snapshot;
}

} // namespace

IMVPresetMenu::IMVPresetMenu(Gantrix* plug, const IRECT& numberRect, const IRECT& nameRect)
  : IControl(plug, numberRect.Union(nameRect), -1, IChannelBlend(IChannelBlend::kBlendNone, 1.0f)), mOwner(plug),
    mNumberRect(numberRect), mNameRect(nameRect)
{
  // Limits the text entry's typing to the shown name length of 27 characters.
  mTextEntryLength = kNameLength;
  mText = IText(15, &kTextColor, "Arial", IText::kStyleNormal, IText::kAlignCenter, 0, IText::kQualityDefault);
}

bool IMVPresetMenu::Draw(IGraphics* graphics)
{
  const ProgramSnapshot program = TakeSnapshot(mOwner, false);
  // The number is shown with two digits: program 5 shows "05".
  mNumberText.SetFormatted(kLabelSize, "%02d", program.mCurrent);
  mNameText.Set(FirstChars(program.mNames.front().c_str(), kNameLength).c_str());
  graphics->FillIRect(COLOR_TRANSPARENT, mNumberRect);
  graphics->FillIRect(COLOR_TRANSPARENT, mNameRect);
  if (mNumberText.Empty())
    return true;
  const bool number = graphics->DrawIText(mText, mNumberText.Get(), mNumberRect);
  const bool name = graphics->DrawIText(mText, mNameText.Get(), mNameRect);
  return number && name;
}

void IMVPresetMenu::OnMouseDown(int x, int y, const IMouseMod& /*mod*/)
{
  IGraphics* graphics = GetGUI();
  if (!graphics)
    return;
  // The name box is tested first; a click inside the combined rectangle but outside both boxes
  // does nothing.
  if (mNameRect.Contains(x, y))
  {
    const ProgramSnapshot program = TakeSnapshot(mOwner, false);
    // The entry starts with the whole name, not the cut one that is shown.
    graphics->CreateTextEntry(this, mText, mNameRect, program.mNames.front().c_str());
  }
  else if (mNumberRect.Contains(x, y))
  {
    ShowProgramMenu();
  }
}

void IMVPresetMenu::TextFromTextEntry(const char* text)
{
  // A null text counts as empty, and the name is cut to 256 characters.
  const std::string name = FirstChars(text ? text : "", kMaxEnteredName);
  // The current program takes the current state, and the name unless it is empty.
  mOwner->ModifyCurrentPreset(name.c_str());
  // The host is told of the changed program, then every parameter is marked, so that the controls
  // redraw the new state.
  mOwner->InformHostOfProgramChange();
  mOwner->DirtyParameters();
  SetDirty(false);
}

void IMVPresetMenu::ShowProgramMenu()
{
  IGraphics* graphics = GetGUI();
  if (!graphics)
    return;
  const ProgramSnapshot programs = TakeSnapshot(mOwner, true);
  const int count = static_cast<int>(programs.mNames.size());

  IPopupMenu menu;
  IPopupMenu* group = nullptr;
  char label[kLabelSize];
  WDL_String item;
  for (int i = 0; i < count; ++i)
  {
    // Every 16th program opens a new group labelled by its range: program 16 starts "16 - 31". The
    // label always spans 16 numbers, even when fewer programs remain.
    if (i % kProgramsPerGroup == 0)
    {
      std::snprintf(label, sizeof label, "%02d - %02d", i, i + kProgramsPerGroup - 1);
      group = new IPopupMenu;
      menu.AddItem(label, group);
    }
    // Each entry reads "07: name" and is cut to kMenuItemLength, which is 31 characters.
    item.SetFormatted(kLabelSize, "%02u: ", static_cast<unsigned>(i));
    item.Append(programs.mNames[static_cast<size_t>(i)].c_str());
    group->AddItem(FirstChars(item.Get(), kMenuItemLength).c_str(), -1,
                   i == programs.mCurrent ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
  }

  IPopupMenu* picked = graphics->CreateIPopupMenu(menu, mNumberRect);
  // A pick returns the group submenu, and its index among the groups gives the block of 16.
  const int groupIndex = menu.IndexOfSubmenu(picked);
  if (!picked || groupIndex < 0)
    return;
  // Item 3 of group 2 changes to program 2 * 16 + 3 = 35.
  mOwner->ChangeProgram(groupIndex * kProgramsPerGroup + picked->GetChosenItemIdx());
}
