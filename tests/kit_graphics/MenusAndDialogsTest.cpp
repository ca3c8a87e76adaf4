// Pop-up menus, text entry, message boxes, file prompts and web pages through the
// graphics object, with scripted answers on the headless window system.

#include <cstdlib>
#include <string>

#include "GraphicsFixture.h"
#include "kit/graphics/IPopupMenu.h"

namespace {

// Records each committed text-entry string. Its constructor sets the typed-length limit through
// mTextEntryLength.
class EntryControl : public IControl
{
public:
  EntryControl(IPlugBase* plug, const IRECT& rect, int length) : IControl(plug, rect) { mTextEntryLength = length; }
  bool Draw(IGraphics*) override { return true; }
  void TextFromTextEntry(const char* text) override { mCommitted.push_back(text); }
  std::vector<std::string> mCommitted;
};

using MenusTest = GraphicsTest;

TEST(PopupMenuTest, InsertAtPositionsAndOwnSubmenus)
{
  IPopupMenu menu;
  menu.AddItem("b");
  menu.AddItem("d", 5); // past the end: appended
  // "a" at 0 goes first and "c" at 2 lands between "b" and "d", giving a b c d. The separator and
  // the submenu entry then append at positions 4 and 5.
  menu.AddItem("a", 0);
  menu.AddItem("c", 2);
  menu.AddSeparator(-1);
  auto* sub = new IPopupMenu;
  // Flags combine as a bit mask. A disabled item is not pickable even when it is checked.
  sub->AddItem("x", -1, IPopupMenuItem::kChecked | IPopupMenuItem::kDisabled);
  IPopupMenuItem* entry = menu.AddItem("More...", sub);
  ASSERT_EQ(menu.NItems(), 6);
  const char* expected[] = {"a", "b", "c", "d", "", "More..."};
  for (int i = 0; i < 6; ++i)
    EXPECT_STREQ(menu.GetItem(i)->GetText(), expected[i]);
  EXPECT_TRUE(menu.GetItem(4)->GetIsSeparator());
  EXPECT_EQ(entry->GetSubmenu(), sub);
  EXPECT_EQ(menu.IndexOf(entry), 5);
  EXPECT_EQ(menu.IndexOfSubmenu(sub), 5);
  // A menu is not found as its own submenu, and null matches no entry.
  EXPECT_EQ(menu.IndexOfSubmenu(&menu), -1);
  EXPECT_EQ(menu.IndexOfSubmenu(nullptr), -1);
  EXPECT_TRUE(sub->GetItem(0)->GetChecked());
  EXPECT_FALSE(sub->GetItem(0)->GetEnabled());
  EXPECT_FALSE(sub->GetItem(0)->IsPickable());
  // The out-of-range index 6 gives null.
  EXPECT_EQ(menu.GetItem(6), nullptr);
}

TEST_F(MenusTest, ScriptedPickReturnsTheMenuHoldingItAndItsIndex)
{
  IPopupMenu menu;
  menu.AddItem("Copy");
  menu.AddItem("Paste", -1, IPopupMenuItem::kDisabled);
  menu.AddSeparator();
  auto* sub = new IPopupMenu;
  sub->AddItem("One");
  sub->AddItem("Two", -1, IPopupMenuItem::kChecked);
  menu.AddItem("Numbers", sub);
  menu.AddItem("Heading", -1, IPopupMenuItem::kTitle);

  // The path {3, 1} picks top-level item 3, "Numbers" (after Copy, Paste and the separator), then
  // item 1, "Two", in its submenu.
  mHeadless->QueueMenuPick({3, 1});
  IPopupMenu* picked = mGraphics->CreateIPopupMenu(menu, IRECT(40, 58, 64, 74));
  // The returned menu is the one holding the pick. Only that menu records the index, and the
  // top-level menu keeps -1.
  EXPECT_EQ(picked, sub);
  EXPECT_EQ(sub->GetChosenItemIdx(), 1);
  EXPECT_EQ(menu.GetChosenItemIdx(), -1);
  // Shown at the rectangle's left-bottom corner, as it was built.
  ASSERT_EQ(mHeadless->mMenus.size(), 1u);
  EXPECT_EQ(mHeadless->mMenus[0].mX, 40);
  EXPECT_EQ(mHeadless->mMenus[0].mY, 74);
  // The headless system records the menu as built, including the flags of each submenu item.
  EXPECT_EQ(mHeadless->mMenus[0].mItems[3].mSubmenu[1].mFlags, IPopupMenuItem::kChecked);

  // A top-level pick; the earlier pick is forgotten before the menu shows again.
  mHeadless->QueueMenuPick({0});
  // Item 0 is "Copy", and showing the menu again resets the submenu's earlier choice to -1.
  EXPECT_EQ(mGraphics->CreateIPopupMenu(menu, IRECT(0, 0, 10, 10)), &menu);
  EXPECT_EQ(menu.GetChosenItemIdx(), 0);
  EXPECT_EQ(sub->GetChosenItemIdx(), -1);

  // Disabled items, separators, titles and submenu entries take no pick; nor does a
  // dismissed menu.
  for (const std::vector<int>& path : {std::vector<int>{1}, {2}, {3}, {4}, {}, {9}})
  {
    mHeadless->QueueMenuPick(path);
    EXPECT_EQ(mGraphics->CreateIPopupMenu(menu, IRECT(0, 0, 10, 10)), nullptr);
  }
}

TEST_F(MenusTest, TextEntryCommitsOnEnterOrFocusLossAndCancelsOnEscape)
{
  auto* control = new EntryControl(&mPlug, IRECT(16, 98, 240, 114), 5);
  mGraphics->AttachControl(control);
  // A second control elsewhere gives the later click at (310, 310) a target outside the entry.
  mGraphics->AttachControl(new EntryControl(&mPlug, IRECT(300, 300, 320, 320), 5));

  // The initial text stays whole; the limit stops what is typed.
  mGraphics->CreateTextEntry(control, IText(), control->GetRECT(), "abcdefg");
  EXPECT_TRUE(mHeadless->mTextEntryFocus);
  EXPECT_EQ(mGraphics->GetTextEntry().Text(), "abcdefg");
  // The 7-character initial text already exceeds the limit of 5, so typing "h" adds nothing.
  mHeadless->Type("h");
  EXPECT_EQ(mGraphics->GetTextEntry().Text(), "abcdefg");
  // Four backspaces from the end leave "abc". After Home, X and Y fit within the 5-character limit
  // and Z is dropped, giving "XYabc".
  for (int i = 0; i < 4; ++i)
    mHeadless->Key(kKeyBackspace);
  mHeadless->Key(kKeyHome);
  mHeadless->Type("XYZ");
  EXPECT_EQ(mGraphics->GetTextEntry().Text(), "XYabc");
  mHeadless->Key(kKeyEnter);
  EXPECT_FALSE(mGraphics->TextEntryActive());
  EXPECT_FALSE(mHeadless->mTextEntryFocus);
  ASSERT_EQ(control->mCommitted, (std::vector<std::string>{"XYabc"}));

  mGraphics->CreateTextEntry(control, IText(), control->GetRECT(), "old");
  mHeadless->Type("new");
  // Escape closes the entry without calling TextFromTextEntry, so the list stays at one entry.
  mHeadless->Key(kKeyEscape);
  EXPECT_EQ(control->mCommitted.size(), 1u);

  // A click inside keeps it open; a click elsewhere confirms it.
  mGraphics->CreateTextEntry(control, IText(), control->GetRECT(), "");
  mHeadless->Type("é!");
  // (20, 100) lies inside the entry's rectangle (16, 98)-(240, 114).
  mHeadless->Click(20, 100);
  EXPECT_TRUE(mGraphics->TextEntryActive());
  // This click lands on the second control, and the entry is committed with what was typed.
  mHeadless->Click(310, 310);
  EXPECT_FALSE(mGraphics->TextEntryActive());
  EXPECT_EQ(control->mCommitted.back(), "é!");
}

TEST_F(MenusTest, TextEntryIsDrawnOverTheControls)
{
  mGraphics->AttachBackground(kTestBackground, "back.png");
  auto* control = new EntryControl(&mPlug, IRECT(16, 98, 240, 114), 27);
  mGraphics->AttachControl(control);
  mGraphics->DrawAll();
  IText style(15, &COLOR_WHITE, "Arial");
  // Alpha 255, red 0, green 0 and blue 80 give 0xFF000050, the value read back at (17, 99), just
  // inside the entry's top-left corner.
  style.mTextEntryBGColor = IColor(255, 0, 0, 80);
  mGraphics->CreateTextEntry(control, style, control->GetRECT(), "Lead");
  mGraphics->DrawDirty();
  EXPECT_EQ(mGraphics->GetPixel(17, 99), 0xFF000050u);
  mHeadless->Key(kKeyEscape);
  mGraphics->DrawDirty();
  // Cancelling must dirty the entry's area so that the partial redraw restores the background.
  EXPECT_EQ(mGraphics->GetPixel(17, 99), BackgroundPixel(17, 99));
}

TEST_F(MenusTest, MessageBoxesFilePromptsAndWebPages)
{
  // Only one answer is queued, so the first box gets Yes. Later boxes, with nothing queued, fall
  // back to No for a Yes/No box and Cancel for an information box.
  mHeadless->QueueMessageBoxAnswer(IGraphics::kIDYES);
  testing::internal::CaptureStderr();
  EXPECT_EQ(mGraphics->ShowMessageBox("Overwrite?", "Paste Program", IGraphics::kMB_YESNO), IGraphics::kIDYES);
  EXPECT_EQ(mGraphics->ShowMessageBox("Again?", "Paste Program", IGraphics::kMB_YESNO), IGraphics::kIDNO);
  // The % sequences must come through verbatim, both in the standard error line and in the
  // recorded text.
  EXPECT_EQ(mGraphics->ShowMessageBox("The file is:\n/a/%s %n.fxb\n\nSure?", "Load", IGraphics::kMB_YESNO),
            IGraphics::kIDNO);
  EXPECT_EQ(mGraphics->ShowMessageBox("Done", "Info", IGraphics::kMB_ICONINFORMATION), IGraphics::kIDCANCEL);
  // Every box is one line on standard error, its line breaks written as \n.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Paste Program: Overwrite?\n"
                                                    "Paste Program: Again?\n"
                                                    "Load: The file is:\\n/a/%s %n.fxb\\n\\nSure?\n"
                                                    "Info: Done\n");
  ASSERT_EQ(mHeadless->mMessageBoxes.size(), 4u);
  // The recorded box keeps the real line breaks; only the standard error line escapes them.
  EXPECT_EQ(mHeadless->mMessageBoxes[2].mText, "The file is:\n/a/%s %n.fxb\n\nSure?");
  EXPECT_EQ(mHeadless->mMessageBoxes[3].mType, 64);

  // Saving adds the first extension to a name without one and reports the file's folder.
  WDL_String file("Gantrix");
  WDL_String folder("/start");
  // The queued answer has no extension, so "fxb", the first in the list, is appended. The folder
  // becomes the answer's directory.
  mHeadless->QueueFilePrompt("/banks/My Bank");
  EXPECT_TRUE(mGraphics->PromptForFile(&file, kFileSave, &folder, "fxb fxp"));
  EXPECT_STREQ(file.Get(), "/banks/My Bank.fxb");
  EXPECT_STREQ(folder.Get(), "/banks");
  // The prompt was shown with the caller's file name and folder as its starting values.
  EXPECT_EQ(mHeadless->mFilePromptsShown[0].mFile, "Gantrix");
  EXPECT_EQ(mHeadless->mFilePromptsShown[0].mFolder, "/start");

  // A blank extension list adds nothing; a cancel empties the path and keeps the folder.
  file.Set("[file name is ignored]");
  mHeadless->QueueFilePrompt("/presets/[file name is ignored]");
  // A list holding only a space counts as blank, so nothing is appended.
  EXPECT_TRUE(mGraphics->PromptForFile(&file, kFileSave, &folder, " "));
  EXPECT_STREQ(file.Get(), "/presets/[file name is ignored]");
  EXPECT_STREQ(folder.Get(), "/presets");
  // No answer is queued, so this prompt is cancelled.
  EXPECT_FALSE(mGraphics->PromptForFile(&file, kFileOpen, &folder, "fxp"));
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(folder.Get(), "/presets");

  // A folder chooser gives the folder itself, both as the path and as the folder.
  mHeadless->QueueFilePrompt("/banks/Favourites/");
  // The answer's trailing slash is dropped in both outputs.
  EXPECT_TRUE(mGraphics->PromptForFile(&file, kFileChooseFolder, &folder, ""));
  EXPECT_STREQ(file.Get(), "/banks/Favourites");
  EXPECT_STREQ(folder.Get(), "/banks/Favourites");
  EXPECT_EQ(mHeadless->mFilePromptsShown.back().mAction, kFileChooseFolder);

  // Only web addresses open; a confirmation answered No opens nothing.
  EXPECT_TRUE(mGraphics->OpenURL("https://example.org/gantrix"));
  EXPECT_FALSE(mGraphics->OpenURL("--help"));
  EXPECT_FALSE(mGraphics->OpenURL("file:///etc/passwd"));
  // A title and text ask for confirmation first, and with no queued answer the box answers No.
  EXPECT_FALSE(mGraphics->OpenURL("https://example.org/", "Site", "Open it?"));
  // Only the first call reached the headless system's list of opened addresses.
  EXPECT_EQ(mHeadless->mOpenedURLs, (std::vector<std::string>{"https://example.org/gantrix"}));
}

TEST(NoDisplayTest, MessageBoxesAnswerAtOnceAndNothingOpens)
{
  // DISPLAY is saved and removed so the graphics object sees no display. It is restored at the end
  // only if it had a value.
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  IGraphics graphics(nullptr, 100, 100, 0);
  testing::internal::CaptureStderr();
  // Without a display, each box answers at once: Cancel for an OK box and No for Yes/No. The text
  // still goes to standard error as "caption: text".
  EXPECT_EQ(graphics.ShowMessageBox("Cannot load file!", "Error", IGraphics::kMB_OK), IGraphics::kIDCANCEL);
  EXPECT_EQ(graphics.ShowMessageBox("Sure?", "Question", IGraphics::kMB_YESNO), IGraphics::kIDNO);
  WDL_String file("x");
  // A failed prompt empties the file path, even when no folder is passed.
  EXPECT_FALSE(graphics.PromptForFile(&file, kFileOpen, nullptr, "fxp"));
  EXPECT_STREQ(file.Get(), "");
  EXPECT_EQ(graphics.OpenWindow(nullptr), nullptr);
  IPopupMenu menu;
  menu.AddItem("a");
  EXPECT_EQ(graphics.CreateIPopupMenu(menu, IRECT()), nullptr);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("Error: Cannot load file!"), std::string::npos);
  EXPECT_NE(errors.find("Question: Sure?"), std::string::npos);
  // A DISPLAY that was unset or empty stays unset.
  if (!saved.empty())
    setenv("DISPLAY", saved.c_str(), 1);
}

} // namespace
