// The program box: number and name of the current program, the program menu and renaming.

#include "editor/IMVPresetMenu.h"
#include "support/EditorFixture.h"

namespace {

// Rectangles of the number and name boxes. The number box ends at y 74 and the name box starts at
// 98, so y 85 lies between them.
constexpr IRECT kNumberRect(40, 58, 64, 74);
constexpr IRECT kNameRect(16, 98, 240, 114);
constexpr int kNumberX = 50, kNumberY = 66;
constexpr int kNameX = 120, kNameY = 105;

// Longer than the 27 characters the box draws and the entry accepts by typing.
const std::string kLongName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"; // 40 characters

class ProgramBoxTest : public EditorFixture
{
protected:
  void SetUp() override
  {
    EditorFixture::SetUp();
    mBox = Attach(new IMVPresetMenu(&Plug(), kNumberRect, kNameRect));
  }

  // Switches to the program first and names it afterwards, so the name belongs to the program that
  // is now current.
  void SelectProgram(int program, const std::string& name)
  {
    Plug().ChangeProgram(program);
    Plug().SetPresetName(program, name.c_str());
  }

  // Restores the current program from its stored state and reads step velocity back. It returns
  // what was last stored into the program rather than the live value, and any unstored edit is
  // replaced by the restore.
  double StoredVelocity()
  {
    Plug().RestorePreset(Plug().GetCurrentPresetIdx());
    return Plug().GetParam(kStepVelocity)->Value();
  }

  IMVPresetMenu* mBox = nullptr;
};

TEST_F(ProgramBoxTest, DrawsTheCurrentProgramsNumberAndNameCut)
{
  struct Case
  {
    int mProgram;
    std::string mName;
    std::vector<std::string> mDrawn;
  };
  // Numbers are drawn as two digits with a leading zero, and names are cut after 27 characters. An
  // empty name draws no name text, so only the number remains.
  const Case cases[] = {
    {7, "Acid Line", {"07", "Acid Line"}},
    {63, "Last", {"63", "Last"}},
    {0, kLongName, {"00", kLongName.substr(0, 27)}},
    // 30 characters, the accented ones two bytes each: 27 characters, no character split.
    {12, "\xC3\xA4\xC3\xB6\xC3\xBC" "abcdefghijklmnopqrstu\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
     {"12", "\xC3\xA4\xC3\xB6\xC3\xBC" "abcdefghijklmnopqrstu\xC3\xA9\xC3\xA9\xC3\xA9"}},
    {5, "", {"05"}},
  };
  for (const Case& c : cases)
  {
    SelectProgram(c.mProgram, c.mName);
    // The program number is streamed on failure to identify the case.
    EXPECT_EQ(DrawnTexts(), c.mDrawn) << c.mProgram;
  }

  // Both boxes are filled with the transparent colour, then the texts are drawn in them.
  SelectProgram(7, "Acid Line");
  // Draw order: both fills first, then the number text, then the name text.
  const std::vector<IDrawRecord> drawn = Draw();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].mRect, kNumberRect);
  EXPECT_EQ(drawn[1].mRect, kNameRect);
  EXPECT_EQ(drawn[0].mColor, COLOR_TRANSPARENT);
  EXPECT_EQ(drawn[2].mRect, kNumberRect);
  EXPECT_EQ(drawn[3].mRect, kNameRect);
  // IColor takes alpha first, so the name is drawn in white at alpha 160.
  EXPECT_EQ(drawn[3].mColor, IColor(160, 255, 255, 255));
}

TEST_F(ProgramBoxTest, ProgramMenuListsAllProgramsInFourGroupsAndChanges)
{
  // Gives every program a known name so the menu items can be checked. Program 7 is then made
  // current with a name too long to show whole.
  for (int program = 0; program < 64; ++program)
    Plug().SetPresetName(program, ("Program " + std::to_string(program)).c_str());
  SelectProgram(7, kLongName);

  // Picks group 3 ("48 - 63"), item 3, which is program 48 + 3 = 51.
  ASSERT_EQ(ClickAndPick(kNumberX, kNumberY, {3, 3}), 1u);
  const MenuItems& groups = LastMenu().mItems;
  EXPECT_EQ(ItemTexts(groups), (std::vector<std::string>{"00 - 15", "16 - 31", "32 - 47", "48 - 63"}));
  for (const auto& group : groups)
    ASSERT_EQ(group.mSubmenu.size(), 16u);
  // Items read "NN: name", with the name cut to 27 characters like the drawn one.
  EXPECT_EQ(groups[0].mSubmenu[7].mText, "07: " + kLongName.substr(0, 27));
  EXPECT_EQ(groups[0].mSubmenu[0].mText, "00: Program 0");
  EXPECT_EQ(groups[3].mSubmenu[15].mText, "63: Program 63");
  // Only the program that was current when the menu opened (7) is checked, in group 0.
  EXPECT_EQ(CheckedItems(groups[0].mSubmenu), std::vector<int>{7});
  for (int group = 1; group < 4; ++group)
    EXPECT_TRUE(CheckedItems(groups[group].mSubmenu).empty());
  // The program menu opens at the number box's bottom-left corner, not at the mouse.
  EXPECT_EQ(LastMenu().mX, kNumberRect.L);
  EXPECT_EQ(LastMenu().mY, kNumberRect.B);

  EXPECT_EQ(Plug().GetCurrentPresetIdx(), 51);
  // A program selected for the first time is named by the engine.
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"51", Plug().GetPresetName(51)}));
  // {1, 0} is group "16 - 31", item 0: program 16.
  ClickAndPick(kNumberX, kNumberY, {1, 0});
  EXPECT_EQ(Plug().GetCurrentPresetIdx(), 16);
  // LastMenu is the menu just opened, built while program 51 was current, so group 3, item 3 is
  // the checked one.
  EXPECT_EQ(CheckedItems(LastMenu().mItems[3].mSubmenu), std::vector<int>{3});

  // Closed without a pick: the program stays.
  ClickAndPick(kNumberX, kNumberY, {});
  EXPECT_EQ(Plug().GetCurrentPresetIdx(), 16);
}

TEST_F(ProgramBoxTest, NameEntryTakesTwentySevenCharactersAndStoresTheProgram)
{
  SelectProgram(9, "Old Name");
  // A live step value not yet in program 9's stored state; Enter must store it along with the
  // name.
  mRig.SetStep(kStepVelocity, 0, 33);
  mHeadless->Click(kNameX, kNameY);
  ASSERT_TRUE(mGraphics->TextEntryActive());
  EXPECT_EQ(mGraphics->GetTextEntry().Text(), "Old Name");
  EXPECT_EQ(mGraphics->GetTextEntryRect(), kNameRect);
  // Eight backspaces erase the eight characters of "Old Name".
  for (int i = 0; i < 8; ++i)
    mHeadless->Key(kKeyBackspace);
  mHeadless->Type(kLongName.c_str());
  // Typing stops at 27 characters, so the last 13 of the 40 typed are dropped.
  EXPECT_EQ(mGraphics->GetTextEntry().Text(), kLongName.substr(0, 27));
  mHeadless->Key(kKeyEnter);
  EXPECT_FALSE(mGraphics->TextEntryActive());
  EXPECT_EQ(Plug().GetPresetName(9), kLongName.substr(0, 27));
  // Confirming stored the program: restoring it brings back the 33 set before the edit.
  EXPECT_EQ(StoredVelocity(), 33);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"09", kLongName.substr(0, 27)}));
}

TEST_F(ProgramBoxTest, TheEntryStartsWithTheWholeNameAndOnlyTypingStopsAtTwentySeven)
{
  const std::string name27 = kLongName.substr(0, 27);
  const std::string name255(255, 'n');
  struct Case
  {
    std::string mName;
    int mBackspaces;
    const char* mTyped;
    std::string mStored; // after Enter
  };
  // The entry starts with the full stored name, even past 27 characters. The limit only blocks
  // typing while the text has 27 or more characters. Example: 40 - 15 = 25 characters remain, so
  // only "01" of "0123456789" fits.
  const Case cases[] = {
    {kLongName, 0, "", kLongName},                          // confirmed untouched: the name stays
    {name255, 0, "", name255},                              // the kit's longest name too
    {kLongName, 0, "xyz", kLongName},                       // no room to type in
    {kLongName, 20, "xyz", kLongName.substr(0, 20) + "xyz"}, // shortened, then typed
    {kLongName, 15, "0123456789", kLongName.substr(0, 25) + "01"}, // typed up to 27
    {name27, 0, "x", name27},
    {"Short", 0, " and sweet", "Short and sweet"},
  };
  for (const Case& c : cases)
  {
    SelectProgram(12, c.mName);
    mHeadless->Click(kNameX, kNameY);
    ASSERT_TRUE(mGraphics->TextEntryActive());
    EXPECT_EQ(mGraphics->GetTextEntry().Text(), c.mName);
    for (int i = 0; i < c.mBackspaces; ++i)
      mHeadless->Key(kKeyBackspace);
    mHeadless->Type(c.mTyped);
    mHeadless->Key(kKeyEnter);
    EXPECT_EQ(Plug().GetPresetName(12), c.mStored) << c.mName << " - " << c.mBackspaces << " + " << c.mTyped;
  }
}

TEST_F(ProgramBoxTest, EmptyTextKeepsTheNameAndEscapeKeepsEverything)
{
  SelectProgram(4, "Keep Me");

  // Confirming an empty text stores the state under the old name.
  mRig.SetStep(kStepVelocity, 0, 44);
  mHeadless->Click(kNameX, kNameY);
  // Seven backspaces clear "Keep Me".
  for (int i = 0; i < 7; ++i)
    mHeadless->Key(kKeyBackspace);
  EXPECT_EQ(mGraphics->GetTextEntry().Text(), "");
  mHeadless->Key(kKeyEnter);
  EXPECT_EQ(Plug().GetPresetName(4), std::string("Keep Me"));
  // The empty text kept the old name but still stored the state, so 44 comes back.
  EXPECT_EQ(StoredVelocity(), 44);

  // Escape: neither the name nor the stored state changes.
  mRig.SetStep(kStepVelocity, 0, 55);
  mHeadless->Click(kNameX, kNameY);
  mHeadless->Type("Other");
  mHeadless->Key(kKeyEscape);
  EXPECT_FALSE(mGraphics->TextEntryActive());
  EXPECT_EQ(Plug().GetPresetName(4), std::string("Keep Me"));
  // Escape stored nothing. Restoring brings back 44, and the 55 set before the edit is replaced by
  // that restore.
  EXPECT_EQ(StoredVelocity(), 44);
}

TEST_F(ProgramBoxTest, ClicksBetweenTheBoxesOrOnAHiddenBoxDoNothing)
{
  SelectProgram(3, "Three");
  // y 85 is below the number box and above the name box, so no menu is shown and no entry starts.
  EXPECT_EQ(ClickAndPick(30, 85, {0, 0}), 0u);
  EXPECT_FALSE(mGraphics->TextEntryActive());

  mBox->Hide(true);
  // A hidden box adds no draw records at all, not even its fills.
  EXPECT_TRUE(Draw().empty());
  EXPECT_EQ(ClickAndPick(kNumberX, kNumberY, {0, 0}), 0u);
  mHeadless->Click(kNameX, kNameY);
  EXPECT_FALSE(mGraphics->TextEntryActive());
  // On a shown box, the pick {0, 0} would have selected program 0; program 3 staying current shows
  // the hidden box took nothing.
  EXPECT_EQ(Plug().GetCurrentPresetIdx(), 3);
}

} // namespace
