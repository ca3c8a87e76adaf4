// The commands that ask for a file or a folder: program and bank files, the startup bank,
// the default folder for program files, and the folders the dialogs remember.

#include "OptionsFixture.h"
#include "ReadOnlyFolder.h"
#include "engine/options/ProgramFileName.h"
#include "engine/options/RememberedFolders.h"

namespace {

using FileCommandsTest = OptionsTest;

// The static empty record keeps the returned reference valid when no dialog has been shown yet.
const IGraphicsHeadless::FilePromptRecord& LastPrompt(const IGraphicsHeadless& headless)
{
  static const IGraphicsHeadless::FilePromptRecord none;
  return headless.mFilePromptsShown.empty() ? none : headless.mFilePromptsShown.back();
}

TEST_F(FileCommandsTest, ProgramsAndBanksRoundTripThroughTheirDialogs)
{
  const std::string folder = TestFolder("files");
  // The colon and the slash are both characters that the suggested file name replaces with '_'.
  mPlug->SetPresetName(0, "Lead: A/B");
  mPlug->GetParam(kStepVelocity + 2)->Set(33.0);
  const std::vector<uint8_t> saved = StateOf(*mPlug);

  // The save dialog suggests the sanitised name and adds the extension.
  RunChoosing(kCmdSaveProgram, folder + "/Lead_ A_B");
  EXPECT_EQ(LastPrompt(*mHeadless).mFile, "Lead_ A_B");
  EXPECT_EQ(LastPrompt(*mHeadless).mExtensions, "fxp");
  EXPECT_EQ(LastPrompt(*mHeadless).mAction, kFileSave);
  const std::string program = folder + "/Lead_ A_B.fxp";
  ASSERT_TRUE(std::filesystem::exists(program));

  RunChoosing(kCmdSaveBank, folder + "/All.fxb");
  // The bank dialog suggests the plug-in's name rather than a program's name.
  EXPECT_EQ(LastPrompt(*mHeadless).mFile, "Gantrix");
  EXPECT_EQ(LastPrompt(*mHeadless).mExtensions, "fxb");
  EXPECT_EQ(LastPrompt(*mHeadless).mFolder, folder) << "the next dialog opens where the last one ended";
  // Taken right after the bank save, so a later bank load must bring back exactly this state and
  // every name.
  const PlugSnapshot bankTime = Snapshot(*mPlug);

  // Loading the program into another slot, then the bank over everything.
  mPlug->ChangeProgram(9);
  // The program goes into the current slot 9, so both its state and its name "Lead: A/B" must land
  // there.
  RunChoosing(kCmdLoadProgram, program);
  EXPECT_EQ(LastPrompt(*mHeadless).mAction, kFileOpen);
  EXPECT_EQ(LastPrompt(*mHeadless).mExtensions, "fxp");
  EXPECT_EQ(StateOf(*mPlug), saved);
  EXPECT_STREQ(mPlug->GetPresetName(9), "Lead: A/B");

  mPlug->ChangeProgram(0);
  // Every name and one value are changed after saving, so that the bank load has to restore all of
  // them.
  for (int i = 0; i < 64; ++i)
    mPlug->SetPresetName(i, "Changed");
  mPlug->GetParam(kStepVelocity + 2)->Set(99.0);
  RunChoosing(kCmdLoadBank, folder + "/All.fxb");
  EXPECT_EQ(LastPrompt(*mHeadless).mExtensions, "fxb");
  EXPECT_EQ(Snapshot(*mPlug), bankTime);
  EXPECT_TRUE(mHeadless->mMessageBoxes.empty());
}

TEST_F(FileCommandsTest, SuggestedNamesAreCutAndSanitised)
{
  struct Case
  {
    std::string mProgram;
    std::string mSuggested;
  };
  const Case cases[] = {
    {"Lead: A/B", "Lead_ A_B"},
    {"<>:\"/\\|?*", "_________"},
    {std::string(100, 'x'), std::string(63, 'x')},
    // 62 characters and a two-byte one across the limit: never half a character.
    {std::string(62, 'a') + "\xC3\xA9" + "z", std::string(62, 'a')},
    {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SuggestedProgramFileName(c.mProgram.c_str()), c.mSuggested) << c.mProgram;

  // The command suggests the current program's name.
  mPlug->SetPresetName(mPlug->GetCurrentPresetIdx(), std::string(100, 'x').c_str());
  Run(kCmdSaveProgram);
  EXPECT_EQ(LastPrompt(*mHeadless).mFile, std::string(63, 'x'));
}

TEST_F(FileCommandsTest, BadFilesChangeNothingAndSayCannotLoad)
{
  const std::string folder = TestFolder("bad");
  WriteFileText(folder + "/garbage.fxp", "not a program file at all");
  ASSERT_TRUE(mPlug->SaveBankAsFXB(WDL_String((folder + "/bank.fxb").c_str())));
  // A bank cut to half its length checks that a truncated file is rejected.
  std::vector<uint8_t> cut = ReadFileBytes(folder + "/bank.fxb");
  cut.resize(cut.size() / 2);
  WriteFileBytes(folder + "/cut.fxb", cut);
  mPlug->GetParam(kStepPitch + 1)->Set(3.0);
  const PlugSnapshot before = Snapshot(*mPlug);

  struct Case
  {
    int mCommand;
    std::string mPath;
  };
  const Case cases[] = {
    {kCmdLoadProgram, folder + "/garbage.fxp"},
    {kCmdLoadProgram, folder + "/bank.fxb"}, // a bank is no program
    {kCmdLoadProgram, folder + "/missing.fxp"},
    {kCmdLoadProgram, folder}, // a folder
    {kCmdLoadBank, folder + "/cut.fxb"},
    {kCmdLoadBank, folder + "/garbage.fxp"},
  };
  for (const Case& c : cases)
  {
    mHeadless->mMessageBoxes.clear();
    RunChoosing(c.mCommand, c.mPath);
    ASSERT_EQ(mHeadless->mMessageBoxes.size(), 1u) << c.mPath;
    EXPECT_EQ(LastBox().mText, "Cannot load file!");
    EXPECT_EQ(LastBox().mTitle, "Error");
    EXPECT_EQ(LastBox().mType, IGraphics::kMB_OK);
    // Each failed load must leave the state, the programs and their names exactly as before.
    EXPECT_EQ(Snapshot(*mPlug), before) << c.mPath;
  }
}

TEST_F(FileCommandsTest, ASaveIntoAReadOnlyFolderKeepsTheOldFile)
{
  const std::string folder = TestFolder("read-only");
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  WriteFileBytes(folder + "/keep.fxp", old);
  WriteFileBytes(folder + "/keep.fxb", old);
  // The checks below only mean something if the write protection really took hold, hence the
  // assertion.
  ScopedReadOnlyFolder readOnly(folder);
  ASSERT_TRUE(readOnly.Effective());

  for (const auto& [command, file] : {std::pair{kCmdSaveProgram, "/keep.fxp"}, std::pair{kCmdSaveBank, "/keep.fxb"}})
  {
    mHeadless->mMessageBoxes.clear();
    RunChoosing(command, folder + file);
    ASSERT_EQ(mHeadless->mMessageBoxes.size(), 1u) << file;
    EXPECT_EQ(LastBox().mText, "Cannot save file!");
    EXPECT_EQ(LastBox().mTitle, "Error");
    EXPECT_EQ(ReadFileBytes(folder + file), old) << file;
  }
  // Two entries means only the two original files are left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2)
    << "no temporary file is left behind";
}

TEST_F(FileCommandsTest, ACancelledDialogDoesNothing)
{
  mPlug->SetStartupBank("/somewhere/start.fxb");
  const PlugSnapshot before = Snapshot(*mPlug);
  const std::string ini = IniText();
  for (const int command : {kCmdLoadProgram, kCmdSaveProgram, kCmdLoadBank, kCmdSaveBank, kCmdSelectStartupBank,
                            kCmdProgramFilesFolder})
    RunChoosing(command, "");
  EXPECT_EQ(mHeadless->mFilePromptsShown.size(), 6u);
  EXPECT_TRUE(mHeadless->mMessageBoxes.empty());
  EXPECT_EQ(Snapshot(*mPlug), before);
  EXPECT_EQ(IniText(), ini);
  EXPECT_STREQ(mPlug->GetStartupBankPath().Get(), "/somewhere/start.fxb");
}

TEST_F(FileCommandsTest, TheSelectedStartupBankIsLoadedByTheNextPlugInObject)
{
  const std::string folder = TestFolder("startup bank");
  for (int i = 0; i < 64; ++i)
    mPlug->SetPresetName(i, ("Start " + std::to_string(i)).c_str());
  const std::string bank = folder + "/start.fxb";
  ASSERT_TRUE(mPlug->SaveBankAsFXB(WDL_String(bank.c_str())));
  mPlug->SetPresetName(5, "Now");
  const PlugSnapshot before = Snapshot(*mPlug);

  // Only an existing file is taken; the dialog is an open dialog for banks.
  RunChoosing(kCmdSelectStartupBank, folder + "/missing.fxb");
  EXPECT_EQ(LastPrompt(*mHeadless).mAction, kFileOpen);
  EXPECT_EQ(LastPrompt(*mHeadless).mExtensions, "fxb");
  EXPECT_EQ(LastBox().mText, "Cannot load file!");
  EXPECT_FALSE(mPlug->HasStartupBank());

  RunChoosing(kCmdSelectStartupBank, bank);
  EXPECT_STREQ(mPlug->GetStartupBankPath().Get(), bank.c_str());
  EXPECT_NE(IniText().find("[Startup Bank]\nFile=" + bank), std::string::npos);
  // Selecting only records the path in memory and in the ini file; no program changes.
  EXPECT_EQ(Snapshot(*mPlug), before) << "nothing is loaded now";
  Run(kCmdSelectStartupBank);
  EXPECT_EQ(LastPrompt(*mHeadless).mFolder, folder) << "the next choice starts in the bank's folder";

  // A new plug-in object reads the startup bank from the ini file and loads its programs.
  PlugPtr next = MakeTestPlug();
  ASSERT_TRUE(next);
  EXPECT_STREQ(next->GetPresetName(5), "Start 5");
  EXPECT_STREQ(next->GetPresetName(63), "Start 63");
}

TEST_F(FileCommandsTest, TheProgramFilesFolderIsChosenAsAnExistingFolder)
{
  const std::string folder = TestFolder("Presets");
  // A folder that does not exist is not taken, so the ini file gains no path key.
  RunChoosing(kCmdProgramFilesFolder, folder + "/no such folder");
  EXPECT_EQ(LastPrompt(*mHeadless).mAction, kFileChooseFolder);
  const std::string ini = IniText();
  EXPECT_EQ(ini.find("Path to Program Files"), std::string::npos);

  // The trailing slash is removed before the path is stored and written.
  RunChoosing(kCmdProgramFilesFolder, folder + "/");
  EXPECT_STREQ(mPlug->GetProgramFilesPath().Get(), folder.c_str());
  EXPECT_NE(IniText().find("[Global]\nPath to Program Files=" + folder + "\n"), std::string::npos);

  // The program and bank dialogs open there from now on, and so does the next dialog of
  // the next start (the next plug-in object reads the folder).
  Run(kCmdLoadProgram);
  EXPECT_EQ(LastPrompt(*mHeadless).mFolder, folder);
  Run(kCmdProgramFilesFolder);
  EXPECT_EQ(LastPrompt(*mHeadless).mFolder, folder);
  PlugPtr next = MakeTestPlug();
  ASSERT_TRUE(next);
  EXPECT_STREQ(next->GetProgramFilesPath().Get(), folder.c_str());
  EXPECT_TRUE(mHeadless->mMessageBoxes.empty());
}

TEST(RememberedFoldersTest, TheFirstCommandSetsThemAndChoicesMoveThem)
{
  RememberedFolders folders;
  folders.InitOnce("/home/u/Presets", "/home/u/Documents");
  // Only the first InitOnce call sets the folders; later calls leave them as they are.
  folders.InitOnce("/other/Presets", "/other/Documents"); // a second plug-in object's command
  EXPECT_EQ(folders.ProgramFileFolder(), "/home/u/Presets");
  EXPECT_EQ(folders.StartupBankFolder(), "/home/u/Documents");
  folders.SetProgramFileFolder("/banks");
  folders.SetStartupBankFolder("/start");
  // Folders moved by a choice are not reset by a later InitOnce either.
  folders.InitOnce("/x", "/y");
  EXPECT_EQ(folders.ProgramFileFolder(), "/banks");
  EXPECT_EQ(folders.StartupBankFolder(), "/start");
}

} // namespace
