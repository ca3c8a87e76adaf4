// The main option menu: its items and their states, the command number each pick hands
// on, and the editor's size, which the menu sets itself.

#include "editor/IMVOptionMenu.h"
#include "kit/graphics/EditorScale.h"
#include "kit/platform/IniFile.h"
#include "kit/platform/WebHostName.h"
#include "engine/options/OptionMenuCommands.h"
#include "engine/options/WebAddresses.h"
#include "support/EditorFixture.h"

namespace {

// Rectangle of the menu control. The click at (kX, kY) falls inside it. The menu is expected to
// open at the mouse's x but at the rectangle's bottom edge (75), not at the mouse's y.
constexpr IRECT kMenuRect(136, 55, 184, 75);
constexpr int kX = 150, kY = 60;

// Indexes into the top-level item list, separators counted: Paste Program is item 1 and Editor
// Size item 20. They hold only while the item order checked by the first test holds.
constexpr int kPaste = 1, kLoadStartup = 10, kUnselectStartup = 11, kGlobalMidi = 14, kGoOnline = 18,
              kEditorSize = 20;

// One call of the command handler, kept whole so tests can check that the plug, graphics and menu
// handed on are the fixture's own.
struct Command
{
  Gantrix* mPlug;
  IGraphics* mGraphics;
  IControl* mMenu;
  int mNumber;
};

class OptionMenuTest : public EditorFixture
{
protected:
  void SetUp() override
  {
    EditorFixture::SetUp();
    mMenu = Attach(new IMVOptionMenu(&Plug(), kMenuRect, kTagOptionMenu));
    // Every command the menu hands on is recorded here instead of being run, so picks reach the
    // engine only where a test installs its own handler.
    mMenu->SetCommandHandler([this](Gantrix* plug, IGraphics* graphics, IControl* menu, int command) {
      mCommands.push_back({plug, graphics, menu, command});
    });
  }
  // Puts each setting a test may change back to its default: no startup bank, MIDI Thru and Ignore
  // Program Change off, and editor size back to kNone, which shows as Auto checked in the next
  // test's menu.
  void TearDown() override
  {
    // The settings file is shared by the tests of this process.
    Plug().UnselectStartupBank();
    Plug().SetMidiThru(false);
    Plug().SetIgnoreProgramChange(false);
    Plug().SetEditorSize(EditorScale::kNone);
  }

  // Opens the menu with a plain click and closes it without a pick, so it reads the items as built
  // for the current engine state; exactly one menu must be shown. The reference points into the
  // record of the last shown menu, so read it before the next ClickAndPick.
  const MenuItems& OpenAndClose()
  {
    EXPECT_EQ(ClickAndPick(kX, kY, {}), 1u);
    return LastMenu().mItems;
  }

  IMVOptionMenu* mMenu = nullptr;
  std::vector<Command> mCommands;
};

TEST_F(OptionMenuTest, MainMenuReadsAsBuiltUnderTheClickAtTheMouse)
{
  const MenuItems& items = OpenAndClose();
  constexpr int kOff = IPopupMenuItem::kDisabled;
  constexpr int kSep = IPopupMenuItem::kSeparator;
  // Separators have empty text. Paste Program and the two startup-bank items are disabled because
  // nothing has been copied and no startup bank is set yet.
  const std::vector<std::pair<std::string, int>> expected = {
    {"Copy Program", 0},          {"Paste Program", kOff},       {"Init Program", 0},
    {"", kSep},                   {"Load Program", 0},           {"Save Program", 0},
    {"Load Bank", 0},             {"Save Bank", 0},              {"", kSep},
    {"Select Startup Bank", 0},   {"Load Startup Bank", kOff},   {"Unselect Startup Bank", kOff},
    {"", kSep},                   {"Default Path for Program Files", 0},
    {"Global MIDI Settings...", 0}, {"Reload Configuration", 0}, {"Save Configuration", 0},
    {"", kSep},                   {"Go Online...", 0},           {"", kSep},
    {"Editor Size", 0},
  };
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i)
  {
    EXPECT_EQ(items[i].mText, expected[i].first) << i;
    EXPECT_EQ(items[i].mFlags, expected[i].second) << i;
    // Only Global MIDI Settings, Go Online and Editor Size carry a submenu.
    EXPECT_EQ(items[i].mHasSubmenu, i == kGlobalMidi || i == kGoOnline || i == kEditorSize) << i;
  }
  EXPECT_EQ(ItemTexts(items[kGlobalMidi].mSubmenu), (std::vector<std::string>{"MIDI Thru", "Ignore Program Change"}));
  EXPECT_TRUE(CheckedItems(items[kGlobalMidi].mSubmenu).empty());
  EXPECT_EQ(ItemTexts(items[kGoOnline].mSubmenu),
            (std::vector<std::string>{"Check Online for Update", "Visit " + HostNameOfUrl(kHomePageUrl)}));
  // Editor Size lists Auto, then 100% to 300% in steps of 25, ten items in all.
  EXPECT_EQ(ItemTexts(items[kEditorSize].mSubmenu), (std::vector<std::string>{"Auto", "100%", "125%", "150%", "175%",
                                                                             "200%", "225%", "250%", "275%", "300%"}));
  // With no size chosen, Auto (item 0) is the checked one.
  EXPECT_EQ(CheckedItems(items[kEditorSize].mSubmenu), std::vector<int>{0});
  // The popup opens at the click's x but at the bottom edge of the menu rectangle.
  EXPECT_EQ(LastMenu().mX, kX);
  EXPECT_EQ(LastMenu().mY, kMenuRect.B);
  // Opening and closing alone hands on no command.
  EXPECT_TRUE(mCommands.empty());
}

TEST_F(OptionMenuTest, EditorSizeResizesTheEditorAtTheNextTickAndIsKeptInTheIniFile)
{
  // 150%: the fourth item. The menu runs no command of the engine for it.
  ClickAndPick(kX, kY, {kEditorSize, 3});
  EXPECT_TRUE(mCommands.empty());
  // The size reaches the plug and the ini file at once, under section "Editor", key "Size", stored
  // as the bare percent.
  EXPECT_EQ(Plug().GetEditorSize(), 150);
  EXPECT_EQ(IniGetString(Plug().GetIniPath(), "Editor", "Size", ""), "150");
  EXPECT_EQ(CheckedItems(OpenAndClose()[kEditorSize].mSubmenu), std::vector<int>{3});
  // The graphics scale changes only at the next Tick; until then drawing still runs at 100%.
  EXPECT_EQ(mGraphics->ScalePercent(), 100);
  mGraphics->Tick();
  EXPECT_EQ(mGraphics->ScalePercent(), 150);
  // The headless host records exactly one window resize, made by that tick.
  const std::vector<std::pair<int, int>> resized = {{1326, 1005}};
  EXPECT_EQ(mHeadless->mResizes, resized);
  // Its menu opens under the click at the scaled place.
  ClickAndPick(EditorScale::ToPixels(kX, 150), EditorScale::ToPixels(kY, 150), {});
  // Menu positions are scaled as well: the x follows the scaled click, and the y is the
  // rectangle's bottom scaled to 150%.
  EXPECT_EQ(LastMenu().mX, EditorScale::ToPixels(kX, 150));
  EXPECT_EQ(LastMenu().mY, EditorScale::ToPixels(kMenuRect.B, 150));

  // Auto gives the choice back: the desktop's scale (here none, so 100%).
  ClickAndPick(EditorScale::ToPixels(kX, 150), EditorScale::ToPixels(kY, 150), {kEditorSize, 0});
  // Auto is stored as the word "Auto", not as a percent.
  EXPECT_EQ(IniGetString(Plug().GetIniPath(), "Editor", "Size", ""), "Auto");
  mGraphics->Tick();
  EXPECT_EQ(mGraphics->ScalePercent(), 100);
}

TEST_F(OptionMenuTest, EveryPickHandsOnItsCommandNumber)
{
  // Copying a program and setting a startup bank enables Paste Program and the two startup-bank
  // items, which the item-states test shows are disabled otherwise.
  Plug().CopyProgram();
  Plug().SetStartupBank("/nowhere/startup.fxb");
  // Each case is a pick path (top index, then submenu index) with its expected command. Indexes 3,
  // 8, 12, 17 and 19 are separators. Editor Size and the site item are left out because they run
  // no command.
  const std::pair<std::vector<int>, int> cases[] = {
    {{0}, kCmdCopyProgram},          {{1}, kCmdPasteProgram},          {{2}, kCmdInitProgram},
    {{4}, kCmdLoadProgram},          {{5}, kCmdSaveProgram},           {{6}, kCmdLoadBank},
    {{7}, kCmdSaveBank},             {{9}, kCmdSelectStartupBank},     {{10}, kCmdLoadStartupBank},
    {{11}, kCmdUnselectStartupBank}, {{13}, kCmdProgramFilesFolder},   {{15}, kCmdReloadConfiguration},
    {{16}, kCmdSaveConfiguration},   {{14, 0}, kCmdMidiThru},          {{14, 1}, kCmdIgnoreProgramChange},
    {{18, 0}, kCmdCheckForUpdate},
  };
  for (const auto& [pick, command] : cases)
  {
    // Cleared for each case, so each pick must hand on exactly one command.
    mCommands.clear();
    ClickAndPick(kX, kY, pick);
    ASSERT_EQ(mCommands.size(), 1u) << command;
    EXPECT_EQ(mCommands[0].mNumber, command);
    EXPECT_EQ(mCommands[0].mPlug, &Plug());
    EXPECT_EQ(mCommands[0].mGraphics, mGraphics);
    EXPECT_EQ(mCommands[0].mMenu, mMenu);
  }
  // None of these picks opens a URL; only the site item below does.
  EXPECT_TRUE(mHeadless->mOpenedURLs.empty());

  // The site's item opens the home page itself; a closed menu runs nothing.
  mCommands.clear();
  // {kGoOnline, 1} is the "Visit" item; the empty pick after it closes the menu without choosing
  // anything.
  ClickAndPick(kX, kY, {kGoOnline, 1});
  ClickAndPick(kX, kY, {});
  EXPECT_TRUE(mCommands.empty());
  // The home page is opened exactly once, by the site item itself, and no command is handed on.
  EXPECT_EQ(mHeadless->mOpenedURLs, std::vector<std::string>{kHomePageUrl});
}

TEST_F(OptionMenuTest, ItemStatesFollowTheEngineEveryTimeTheMenuOpens)
{
  // Paste is disabled until a program has been copied. The state is read again on each open, not
  // fixed when the menu was first built.
  EXPECT_EQ(OpenAndClose()[kPaste].mFlags, IPopupMenuItem::kDisabled);
  Plug().CopyProgram();
  EXPECT_EQ(OpenAndClose()[kPaste].mFlags, 0);

  // The startup bank can be chosen and dropped while the editor is open.
  Plug().SetStartupBank("/nowhere/startup.fxb");
  EXPECT_EQ(OpenAndClose()[kLoadStartup].mFlags, 0);
  EXPECT_EQ(OpenAndClose()[kUnselectStartup].mFlags, 0);
  Plug().UnselectStartupBank();
  EXPECT_EQ(OpenAndClose()[kLoadStartup].mFlags, IPopupMenuItem::kDisabled);
  EXPECT_EQ(OpenAndClose()[kUnselectStartup].mFlags, IPopupMenuItem::kDisabled);

  // MIDI Thru on, Ignore Program Change off; the command switches MIDI Thru off again.
  Plug().SetMidiThru(true);
  // Only MIDI Thru (submenu item 0) is checked.
  EXPECT_EQ(CheckedItems(OpenAndClose()[kGlobalMidi].mSubmenu), std::vector<int>{0});
  // Replaces the recording handler with one that toggles MIDI Thru, so the pick below has an
  // effect the next open can show. Other commands are ignored.
  mMenu->SetCommandHandler([](Gantrix* plug, IGraphics*, IControl*, int command) {
    if (command == kCmdMidiThru)
      plug->SetMidiThru(!plug->GetMidiThru());
  });
  ClickAndPick(kX, kY, {kGlobalMidi, 0});
  EXPECT_TRUE(CheckedItems(OpenAndClose()[kGlobalMidi].mSubmenu).empty());
  Plug().SetIgnoreProgramChange(true);
  // With Thru now off, only Ignore Program Change (item 1) is checked.
  EXPECT_EQ(CheckedItems(OpenAndClose()[kGlobalMidi].mSubmenu), std::vector<int>{1});
}

TEST_F(OptionMenuTest, DrawsNothingOverTheBackground)
{
  // The control's whole drawing is one transparent fill of its rectangle, so the background stays
  // visible.
  const std::vector<IDrawRecord> drawn = Draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].mKind, IDrawRecord::kFill);
  EXPECT_EQ(drawn[0].mColor, COLOR_TRANSPARENT);
  EXPECT_EQ(drawn[0].mRect, kMenuRect);
  // The pixel under the menu is read before hiding, and it must be unchanged after a full redraw
  // with the control hidden.
  const uint32_t before = mGraphics->GetPixel(kX, kY);
  mMenu->Hide(true);
  mGraphics->DrawAll();
  EXPECT_EQ(mGraphics->GetPixel(kX, kY), before);
  // Hidden, it takes no clicks.
  EXPECT_EQ(ClickAndPick(kX, kY, {0}), 0u);
  // No menu was shown, so the pick {0} reached no handler.
  EXPECT_TRUE(mCommands.empty());
}

} // namespace
