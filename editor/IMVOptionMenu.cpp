/*
 * Runs two kinds of menu behind an invisible click area: the main option menu, built and numbered
 * here, and a step row's menu, filled by the editor layout. Each click first refreshes the main
 * menu's enabled and checked states from the engine, then shows the menu modally. A pick from the
 * main menu becomes a command number: submenu picks add their submenu's first command to the item
 * index, and the editor size is applied directly. Numbers that stand for separators or submenu
 * entries are dropped, and the rest go to the command handler. A row menu pick reads the value
 * carried by its item and calls one row operation on the engine.
 */
#include "IMVOptionMenu.h"

#include <string>

#include "editor/OptionDialogs.h"
#include "editor/ValuePopupMenuItem.h"
#include "kit/platform/WebHostName.h"
#include "engine/Gantrix.h"
#include "engine/options/OptionMenuCommands.h"
#include "engine/options/WebAddresses.h"
#include "kit/base/NumberText.h"
#include "kit/graphics/EditorScale.h"
#include "kit/graphics/IGraphics.h"

namespace {

// The main menu's layout: an item's position is its command number; the submenus' items
// give their index plus the number of their first command.
enum EMainMenuPosition
{
  kPosPasteProgram = kCmdPasteProgram,
  kPosLoadStartupBank = kCmdLoadStartupBank,
  kPosUnselectStartupBank = kCmdUnselectStartupBank,
  kPosGlobalMidi = kCmdGlobalMidiSubmenu,
  kPosGoOnline = kCmdGoOnlineSubmenu,
  // The lines between the groups of items.
  kPosSeparatorAfterPrograms = kCmdInitProgram + 1,
  kPosSeparatorAfterFiles = kCmdSaveBank + 1,
  kPosSeparatorAfterStartupBank = kCmdUnselectStartupBank + 1,
  kPosSeparatorAfterConfiguration = kCmdSaveConfiguration + 1,
  // After the commands: the editor's size, a submenu of its own (its picks run here).
  kPosSeparatorBeforeEditorSize = kCmdGoOnlineSubmenu + 1,
  kPosEditorSize = kCmdGoOnlineSubmenu + 2,
};
// Indexes within the Global MIDI submenu, in the order BuildMainMenu adds its two items.
enum EGlobalMidiItem { kItemMidiThru = 0, kItemIgnoreProgramChange = 1 };

// Positions whose pick runs nothing: the separators and the submenu entries.
bool RunsNothing(int command)
{
  switch (command)
  {
    case kPosSeparatorAfterPrograms:
    case kPosSeparatorAfterFiles:
    case kPosSeparatorAfterStartupBank:
    case kPosSeparatorAfterConfiguration:
    case kCmdGlobalMidiSubmenu:
    case kCmdGoOnlineSubmenu: return true;
    // Any number below 0 or above kCmdVisitHomePage also runs nothing.
    default: return command < 0 || command > kCmdVisitHomePage;
  }
}

// Row menus whose first item(s) set the row and whose other items add to it.
constexpr int kPitchOctaveVelocitySetItems = 1;
// The gate menu's first four items set the whole row to their value; every later item adds its
// value.
constexpr int kGateSetItems = 4;

} // namespace

IMVOptionMenu::IMVOptionMenu(Gantrix* plug, const IRECT& rect, int tag)
  : IControl(plug, rect, tag, IChannelBlend(IChannelBlend::kBlendNone, 1.0f)), mOwner(plug),
    mCommandHandler(RunOptionCommand)
{
  if (tag == kTagOptionMenu)
    BuildMainMenu();
}

void IMVOptionMenu::BuildMainMenu()
{
  mMenu.AddItem("Copy Program", kCmdCopyProgram);
  mMenu.AddItem("Paste Program", kCmdPasteProgram);
  mMenu.AddItem("Init Program", kCmdInitProgram);
  mMenu.AddSeparator(kPosSeparatorAfterPrograms);
  mMenu.AddItem("Load Program", kCmdLoadProgram);
  mMenu.AddItem("Save Program", kCmdSaveProgram);
  mMenu.AddItem("Load Bank", kCmdLoadBank);
  mMenu.AddItem("Save Bank", kCmdSaveBank);
  mMenu.AddSeparator(kPosSeparatorAfterFiles);
  mMenu.AddItem("Select Startup Bank", kCmdSelectStartupBank);
  mMenu.AddItem("Load Startup Bank", kCmdLoadStartupBank);
  mMenu.AddItem("Unselect Startup Bank", kCmdUnselectStartupBank);
  mMenu.AddSeparator(kPosSeparatorAfterStartupBank);
  mMenu.AddItem("Default Path for Program Files", kCmdProgramFilesFolder);
  // Its items carry no command number: RunMainMenuPick adds kCmdMidiThru to the picked index, so
  // item 1 becomes kCmdMidiThru + 1.
  auto* midi = new IPopupMenu;
  midi->AddItem("MIDI Thru");
  midi->AddItem("Ignore Program Change");
  mMenu.AddItem("Global MIDI Settings...", midi);
  mMenu.AddItem("Reload Configuration", kCmdReloadConfiguration);
  mMenu.AddItem("Save Configuration", kCmdSaveConfiguration);
  mMenu.AddSeparator(kPosSeparatorAfterConfiguration);
  auto* online = new IPopupMenu;
  online->AddItem("Check Online for Update");
  // This item is index 1, so its pick becomes kCmdCheckForUpdate + 1, and RunMainMenuPick compares
  // that with kCmdVisitHomePage to open the home page.
  online->AddItem(("Visit " + HostNameOfUrl(kHomePageUrl)).c_str());
  mMenu.AddItem("Go Online...", online);
  mMenu.AddSeparator(kPosSeparatorBeforeEditorSize);
  // Auto, then every scale from 100% to 300%.
  auto* size = new IPopupMenu;
  size->AddItem(EditorScale::ChoiceLabel(EditorScale::kNone).c_str());
  for (int i = 0; i < EditorScale::kNumSteps; ++i)
    size->AddItem(EditorScale::ChoiceLabel(EditorScale::Step(i)).c_str());
  mMenu.AddItem("Editor Size", size);
  // Sets the first states; ShowMenu refreshes them again before every opening.
  RefreshMainMenu();
}

void IMVOptionMenu::RefreshMainMenu()
{
  bool hasClipboard, hasStartupBank, midiThru, ignoreProgramChange;
  {
    // Only the four flags are copied inside the lock, so the menu items are changed after it is
    // released.
    WDL_MutexLock lock(mOwner->GetMutex());
    hasClipboard = mOwner->HasClipboardProgram();
    hasStartupBank = mOwner->HasStartupBank();
    midiThru = mOwner->GetMidiThru();
    ignoreProgramChange = mOwner->GetIgnoreProgramChange();
  }
  mMenu.GetItem(kPosPasteProgram)->SetDisabled(!hasClipboard);
  // The startup bank can be chosen or dropped while the editor exists: these two follow it.
  mMenu.GetItem(kPosLoadStartupBank)->SetDisabled(!hasStartupBank);
  mMenu.GetItem(kPosUnselectStartupBank)->SetDisabled(!hasStartupBank);
  IPopupMenu* midi = mMenu.GetItem(kPosGlobalMidi)->GetSubmenu();
  midi->GetItem(kItemMidiThru)->SetChecked(midiThru);
  midi->GetItem(kItemIgnoreProgramChange)->SetChecked(ignoreProgramChange);
  IPopupMenu* size = mMenu.GetItem(kPosEditorSize)->GetSubmenu();
  const int chosen = mOwner->GetEditorSize();
  // Item 0 is Auto and item k is Step(k - 1). For example, kNone checks 0, kMinPercent checks 1,
  // and kMinPercent + kStepPercent checks 2.
  const int checked =
    chosen == EditorScale::kNone ? 0 : 1 + (chosen - EditorScale::kMinPercent) / EditorScale::kStepPercent;
  for (int i = 0; i < size->NItems(); ++i)
    size->GetItem(i)->SetChecked(i == checked);
}

bool IMVOptionMenu::Draw(IGraphics* graphics)
{
  // Fills the area with transparent colour, so the label in the background picture shows through.
  return graphics->FillIRect(COLOR_TRANSPARENT, mRECT);
}

void IMVOptionMenu::OnMouseDown(int x, int y, const IMouseMod& /*mod*/)
{
  ShowMenu(x, y);
  Redraw();
  SetDirty(true); // binds no parameter: only marks the area for drawing
}

void IMVOptionMenu::ShowMenu(int x, int /*y*/)
{
  IGraphics* graphics = GetGUI();
  if (!graphics)
    return;
  // Only the main menu has states to refresh; a row menu is shown as the layout built it.
  if (mParamIdx == kTagOptionMenu)
    RefreshMainMenu();
  // The menu opens at the mouse's x, as wide as the control, and spans the control's height. A
  // null result ends the click with nothing run.
  IPopupMenu* picked = graphics->CreateIPopupMenu(mMenu, IRECT(x, mRECT.T, x + mRECT.W(), mRECT.B));
  if (!picked)
    return;
  if (mParamIdx == kTagOptionMenu)
    RunMainMenuPick(graphics, picked);
  else
    RunRowMenuPick(picked);
}

void IMVOptionMenu::RunMainMenuPick(IGraphics* graphics, IPopupMenu* picked)
{
  // The index is counted within whichever menu the pick came from, the main menu or one of its
  // submenus.
  int command = picked->GetChosenItemIdx();
  if (picked != &mMenu)
  {
    // For a submenu, its position in the main menu decides how the index is read.
    const int entry = mMenu.IndexOfSubmenu(picked);
    if (entry == kPosEditorSize)
    {
      // The editor takes its new size at the next tick.
      mOwner->SetEditorSize(command == 0 ? EditorScale::kNone : EditorScale::Step(command - 1));
      return;
    }
    // A pick from any other submenu runs nothing.
    if (entry == kPosGlobalMidi)
      command += kCmdMidiThru;
    else if (entry == kPosGoOnline)
      command += kCmdCheckForUpdate;
    else
      return;
  }
  if (RunsNothing(command))
    return;
  // Opening the home page is done here and never reaches the command handler.
  if (command == kCmdVisitHomePage)
  {
    graphics->OpenURL(kHomePageUrl);
    return;
  }
  if (mCommandHandler)
    mCommandHandler(mOwner, graphics, this, command);
}

void IMVOptionMenu::RunRowMenuPick(IPopupMenu* picked)
{
  const int index = picked->GetChosenItemIdx();
  // Only items that carry a value act; a pick of any other item is ignored.
  const auto* item = dynamic_cast<const ValuePopupMenuItem*>(picked->GetItem(index));
  if (!item)
    return;
  const double value = item->GetValue();
  // Pitch, octave, velocity, skip and mute use this whole-number amount, while gate uses the raw
  // value.
  const int amount = NumberText::TruncToInt(value);
  // Only item 0 resets the pitch, octave and velocity rows; gate uses its own count,
  // kGateSetItems.
  const bool setsRow = index < kPitchOctaveVelocitySetItems;
  switch (mParamIdx)
  {
    // Skip and mute share one engine call, told apart by the flag.
    case kTagRowMenuSkip: mOwner->SetStepPattern(false, amount); break;
    case kTagRowMenuMute: mOwner->SetStepPattern(true, amount); break;
    case kTagRowMenuPitch:
      if (setsRow)
        mOwner->ResetRow(kStepPitch);
      else
        mOwner->TransposePitchRow(amount);
      break;
    case kTagRowMenuOctave:
      if (setsRow)
        mOwner->ResetRow(kStepOctave);
      else
        mOwner->AddToOctaveRow(amount);
      break;
    case kTagRowMenuVelocity:
      // "Set to 100" restores the row's defaults.
      if (setsRow)
        mOwner->ResetRow(kStepVelocity);
      else
        mOwner->AddToVelocityRow(amount);
      break;
    case kTagRowMenuGate:
      if (index < kGateSetItems)
        mOwner->SetRow(kStepGate, value);
      else
        mOwner->AddToGateRow(value);
      break;
    default: break;
  }
}
