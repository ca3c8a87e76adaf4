// The commands that ask first (paste, initialise, the startup bank, the configuration),
// the ones that act at once (copy, the MIDI switches) and the numbers that do nothing.

#include <functional>

#include "OptionsFixture.h"

namespace {

// Everything a command may change: the plug-in's state and programs, the settings in
// memory and the ini file.
struct Observed
{
  PlugSnapshot mPlug;
  std::string mStartupBank;
  int mLearnTarget = 0;
  std::string mIni;
  bool operator==(const Observed&) const = default;
};

class ConfirmedCommandsTest : public OptionsTest
{
protected:
  Observed Observe()
  {
    return {Snapshot(*mPlug), mPlug->GetStartupBankPath().Get(), mPlug->GetLearnTarget(3), IniText()};
  }

  // A bank file whose programs carry the names "Bank 0" .. "Bank 63", saved by this plug-in.
  std::string SaveNamedBank(const std::string& folder, const std::string& name)
  {
    for (int i = 0; i < 64; ++i)
      mPlug->SetPresetName(i, ("Bank " + std::to_string(i)).c_str());
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(mPlug->SaveBankAsFXB(WDL_String(path.c_str())));
    for (int i = 0; i < 64; ++i)
      mPlug->SetPresetName(i, "Other");
    return path;
  }
};

TEST_F(ConfirmedCommandsTest, OnlyYesCarriesTheCommandOut)
{
  // A folder name that would be a format if it were used as one.
  const std::string bank = SaveNamedBank(TestFolder("bank %s %n%d"), "Start%s.fxb");
  struct Case
  {
    int mCommand;
    const char* mTitle;
    std::string mText;
    std::function<void()> mPrepare; // makes sure the command would change something
  };
  const std::string ini = mIniPath;
  const Case cases[] = {
    {kCmdPasteProgram, "Paste Program", "Do you really want to overwrite the current program?",
     [&] {
       mPlug->GetParam(kStepPitch + 3)->Set(7.0);
       Run(kCmdCopyProgram);
       mPlug->GetParam(kStepPitch + 3)->Set(-7.0);
     }},
    {kCmdInitProgram, "Initialize Program", "Do you really want to initialize the current program?",
     [&] { mPlug->GetParam(kStepGate + 9)->Set(0.3); }},
    {kCmdLoadStartupBank, "Load Startup Bank",
     "The Startup Bank is:\n" + bank + "\n\nDo you really want to reload all programs?",
     [&] { mPlug->SetStartupBank(bank.c_str()); }},
    {kCmdUnselectStartupBank, "Unselect Startup Bank",
     "The Startup Bank is:\n" + bank + "\n\nDo you really want to unselect it?",
     [&] { mPlug->SetStartupBank(bank.c_str()); }},
    {kCmdReloadConfiguration, "Reload Configuration",
     "The INI configuration file is:\n" + ini + "\n\nDo you really want to reload it?",
     [&] { WriteFileText(ini, "[MIDI Control]\nCC3=40\n"); }},
    {kCmdSaveConfiguration, "Save Configuration",
     "The INI configuration file is:\n" + ini + "\n\nDo you really want to overwrite it?",
     [&] {
       WriteFileText(ini, "[MIDI Control]\nCC3=41\n");
       mPlug->ReadIniFile();
       WriteFileText(ini, "");
     }},
  };

  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mTitle);
    // No, and a box closed or escaped (Cancel), change nothing.
    for (const int answer : {IGraphics::kIDNO, IGraphics::kIDCANCEL})
    {
      c.mPrepare();
      const Observed before = Observe();
      mHeadless->mMessageBoxes.clear();
      RunAnswering(c.mCommand, answer);
      ASSERT_EQ(mHeadless->mMessageBoxes.size(), 1u);
      EXPECT_EQ(LastBox().mTitle, c.mTitle);
      EXPECT_EQ(LastBox().mText, c.mText);
      EXPECT_EQ(LastBox().mType, IGraphics::kMB_YESNO);
      EXPECT_TRUE(Observe() == before);
    }
    c.mPrepare();
    const Observed before = Observe();
    mHeadless->mMessageBoxes.clear();
    RunAnswering(c.mCommand, IGraphics::kIDYES);
    EXPECT_EQ(mHeadless->mMessageBoxes.size(), 1u) << "no message after the confirmation";
    EXPECT_FALSE(Observe() == before);
  }

  // The last Yes saved the assignment that only memory held.
  EXPECT_NE(IniText().find("CC3=41"), std::string::npos);
}

TEST_F(ConfirmedCommandsTest, YesDoesWhatEachCommandSays)
{
  const std::string bank = SaveNamedBank(TestFolder("startup"), "start.fxb");

  // Paste: the copied state and the copied program's name; initialise: the defaults, "Init".
  mPlug->SetPresetName(0, "Copied");
  mPlug->GetParam(kStepPitch + 3)->Set(7.0);
  Run(kCmdCopyProgram);
  const std::vector<uint8_t> copied = StateOf(*mPlug);
  mPlug->ChangeProgram(4);
  RunAnswering(kCmdPasteProgram, IGraphics::kIDYES);
  EXPECT_EQ(StateOf(*mPlug), copied);
  EXPECT_STREQ(mPlug->GetPresetName(4), "Copied");
  RunAnswering(kCmdInitProgram, IGraphics::kIDYES);
  EXPECT_EQ(mPlug->GetParam(kStepPitch + 3)->Value(), mPlug->GetParam(kStepPitch + 3)->GetDefault());
  EXPECT_STREQ(mPlug->GetPresetName(4), "Init");

  // The startup bank is loaded on Yes, the current program stays current.
  mPlug->SetStartupBank(bank.c_str());
  RunAnswering(kCmdLoadStartupBank, IGraphics::kIDYES);
  EXPECT_STREQ(mPlug->GetPresetName(63), "Bank 63");
  EXPECT_EQ(mPlug->GetCurrentPresetIdx(), 4);
  EXPECT_NE(IniText().find("File=" + bank), std::string::npos);
  RunAnswering(kCmdUnselectStartupBank, IGraphics::kIDYES);
  EXPECT_FALSE(mPlug->HasStartupBank());
  EXPECT_EQ(IniText().find("File="), std::string::npos);
  EXPECT_EQ(mHeadless->mMessageBoxes.size(), 4u) << "only the four confirmations";
}

TEST_F(ConfirmedCommandsTest, LoadingWithoutAStartupBankAsksWithAnEmptyPathThenFails)
{
  const PlugSnapshot before = Snapshot(*mPlug);
  RunAnswering(kCmdLoadStartupBank, IGraphics::kIDYES);
  ASSERT_EQ(mHeadless->mMessageBoxes.size(), 2u);
  EXPECT_EQ(mHeadless->mMessageBoxes[0].mText,
            "The Startup Bank is:\n\n\nDo you really want to reload all programs?");
  EXPECT_EQ(LastBox().mText, "Cannot load file!");
  EXPECT_EQ(LastBox().mTitle, "Error");
  EXPECT_EQ(LastBox().mType, IGraphics::kMB_OK);
  EXPECT_EQ(Snapshot(*mPlug), before);
}

TEST_F(ConfirmedCommandsTest, ReloadingADeletedIniFileSaysSo)
{
  mPlug->SetMidiThru(true);
  ASSERT_TRUE(std::filesystem::remove(mIniPath));
  RunAnswering(kCmdReloadConfiguration, IGraphics::kIDYES);
  ASSERT_EQ(mHeadless->mMessageBoxes.size(), 2u);
  EXPECT_EQ(LastBox().mText, "The INI file does not exist.");
  EXPECT_EQ(LastBox().mTitle, "Problem with INI File");
  EXPECT_EQ(LastBox().mType, IGraphics::kMB_OK);

  // Answered No, the missing file is not even looked at.
  RunAnswering(kCmdReloadConfiguration, IGraphics::kIDNO);
  EXPECT_EQ(mHeadless->mMessageBoxes.size(), 3u);
}

TEST_F(ConfirmedCommandsTest, CopyEnablesPasteAndTheSwitchesToggleIntoTheIni)
{
  // The menu greys "Paste Program" by this flag until something was copied.
  EXPECT_FALSE(mPlug->HasClipboardProgram());
  Run(kCmdCopyProgram);
  EXPECT_TRUE(mPlug->HasClipboardProgram());

  struct Switch
  {
    int mCommand;
    std::function<bool()> mValue;
    const char* mKey;
  };
  const Switch switches[] = {
    {kCmdMidiThru, [&] { return mPlug->GetMidiThru(); }, "MIDI Thru"},
    {kCmdIgnoreProgramChange, [&] { return mPlug->GetIgnoreProgramChange(); }, "Ignore Program Change"},
  };
  for (const Switch& s : switches)
  {
    SCOPED_TRACE(s.mKey);
    const bool initial = s.mValue();
    Run(s.mCommand);
    EXPECT_NE(s.mValue(), initial);
    EXPECT_NE(IniText().find(std::string(s.mKey) + "=" + (initial ? "false" : "true")), std::string::npos);
    Run(s.mCommand);
    EXPECT_EQ(s.mValue(), initial);
    EXPECT_NE(IniText().find(std::string(s.mKey) + "=" + (initial ? "true" : "false")), std::string::npos);
  }
  EXPECT_TRUE(mHeadless->mMessageBoxes.empty());
}

TEST_F(ConfirmedCommandsTest, SeparatorsSubmenusTheHomePageAndUnknownNumbersDoNothing)
{
  const Observed before = Observe();
  const int commands[] = {3, 8, 12, kCmdGlobalMidiSubmenu, 17, kCmdGoOnlineSubmenu, kCmdVisitHomePage, 23, -1, 1000};
  for (const int command : commands)
  {
    mHeadless->QueueMessageBoxAnswer(IGraphics::kIDYES);
    Run(command);
  }
  EXPECT_TRUE(Observe() == before);
  EXPECT_TRUE(mHeadless->mMessageBoxes.empty());
  EXPECT_TRUE(mHeadless->mFilePromptsShown.empty());
  EXPECT_TRUE(mHeadless->mOpenedURLs.empty());
}

} // namespace
