// The plug-in's settings in ~/.config/MoorvaleZozev/gantrix.ini (under the test's own HOME).

#include <cstdlib>

#include "StateTestSupport.h"
#include "engine/settings/IniKeys.h"
#include "kit/graphics/EditorScale.h"
#include "kit/graphics/IGraphics.h"
#include "kit/platform/IniFile.h"

namespace {

std::string IniPath()
{
  return FreshConfigFolder() + "/gantrix.ini";
}

// Writes the ini file before the plug-in object reads it.
std::string PrepareIni(const std::string& text)
{
  const std::string path = IniPath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteFileText(path, text);
  return path;
}

// Sets an environment variable for one scope.
class ScopedEnvironment
{
public:
  ScopedEnvironment(const char* name, const char* value) : mName(name)
  {
    const char* old = std::getenv(name);
    mHad = old != nullptr;
    if (mHad)
      mOld = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment()
  {
    if (mHad)
      setenv(mName.c_str(), mOld.c_str(), 1);
    else
      unsetenv(mName.c_str());
  }

private:
  std::string mName;
  std::string mOld;
  bool mHad = false;
};

} // namespace

TEST(IniSettings, TheFirstStartCreatesAnEmptyIniAndUsesTheFactoryBank)
{
  const std::string path = IniPath();
  const std::string home = std::getenv("HOME");
  std::filesystem::remove_all(home + "/Documents");
  PlugPtr plug = MakeTestPlug();
  EXPECT_STREQ(plug->GetIniPath(), path.c_str());
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  EXPECT_FALSE(plug->HasStartupBank());
  EXPECT_EQ(std::string(plug->GetDocumentsPath().Get()), home);
  EXPECT_EQ(std::string(plug->GetProgramFilesPath().Get()), home);
  EXPECT_NE(std::string(plug->GetPresetName(0)), "empty");
  EXPECT_EQ(plug->ReadIniFile(), 0);
}

TEST(IniSettings, FoldersFollowTheXdgRules)
{
  const std::string home = std::getenv("HOME");
  {
    // Without XDG_CONFIG_HOME the settings go to ~/.config.
    ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
    std::filesystem::remove_all(home + "/.config");
    PlugPtr plug = MakeTestPlug();
    EXPECT_EQ(std::string(plug->GetIniPath()), home + "/.config/MoorvaleZozev/gantrix.ini");
  }
  {
    // The documents folder: ~/Documents when it exists, the one named by user-dirs.dirs first.
    const std::string config = FreshConfigFolder();
    std::filesystem::create_directories(home + "/Documents");
    PlugPtr withDocuments = MakeTestPlug();
    EXPECT_EQ(std::string(withDocuments->GetDocumentsPath().Get()), home + "/Documents");

    std::filesystem::create_directories(home + "/Mes documents");
    std::filesystem::create_directories(std::filesystem::path(config).parent_path());
    WriteFileText(std::filesystem::path(config).parent_path().string() + "/user-dirs.dirs",
                  "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n");
    PlugPtr withUserDirs = MakeTestPlug();
    EXPECT_EQ(std::string(withUserDirs->GetDocumentsPath().Get()), home + "/Mes documents");
    EXPECT_EQ(std::string(withUserDirs->GetProgramFilesPath().Get()), home + "/Mes documents");
  }
}

TEST(IniSettings, ValuesParseAsTheSettingsDefineThem)
{
  PrepareIni("[MIDI Global]\nMIDI Thru=TRUE\nIgnore Program Change=abc\n"
             "[MIDI Control]\nCC0=0\nCC1=abc\nCC2=2100\nCC3=-0\nCC4=007\nCC5=12abc\nCC6=-2097\nCC7=\n"
             "CC8=  33  \nCC9=99999999999\n");
  PlugPtr plug = MakeTestPlug();
  EXPECT_TRUE(plug->GetMidiThru());
  EXPECT_FALSE(plug->GetIgnoreProgramChange());
  const int expected[] = {0, -1, 2100, -1, 7, 12, -2097, -1, 33, 2147483647};
  for (int controller = 0; controller < 10; ++controller)
    EXPECT_EQ(plug->GetLearnTarget(controller), expected[controller]) << "CC" << controller;
  EXPECT_EQ(plug->GetLearnTarget(119), -1);

  // An empty switch value leaves the switch as it is.
  PrepareIni("[MIDI Global]\nMIDI Thru=\nIgnore Program Change=True\n");
  EXPECT_EQ(plug->ReadIniFile(), 0);
  EXPECT_TRUE(plug->GetMidiThru());
  EXPECT_TRUE(plug->GetIgnoreProgramChange());
}

TEST(IniSettings, SaveConfigurationWritesEveryAssignmentAndKeepsOtherLines)
{
  const std::string path =
    PrepareIni("; the stand-alone program's sections stay\n[audio]\nDriver=1\n\n"
               "[MIDI Control]\nCC7=32\nCC20=-2097\nCC21=2110\n\n[midi]\nInput=Keys\n");
  PlugPtr plug = MakeTestPlug();
  plug->WriteIniFile(-1);
  const std::string text = ReadFileText(path);
  EXPECT_NE(text.find("; the stand-alone program's sections stay\n[audio]\nDriver=1\n"), std::string::npos);
  EXPECT_NE(text.find("[midi]\nInput=Keys\n"), std::string::npos);
  EXPECT_NE(text.find("CC20=-2097\n"), std::string::npos);
  EXPECT_EQ(text.find("CC0="), std::string::npos); // no assignment, no key
  EXPECT_NE(text.find("MIDI Thru=false\n"), std::string::npos);
  EXPECT_NE(text.find("Ignore Program Change=false\n"), std::string::npos);

  // A learned bank selection survives saving and reloading.
  PlugPtr reloaded = MakeTestPlug();
  EXPECT_EQ(reloaded->GetLearnTarget(20), -2097);
  EXPECT_EQ(reloaded->GetLearnTarget(7), 32);
  EXPECT_EQ(reloaded->GetLearnTarget(21), 2110);
}

TEST(IniSettings, TheStartupBankEntryFollowsMemory)
{
  const std::string folder = TestFolder("startup-entry");
  const std::string missing = folder + "/gone.fxb";
  const std::string path = PrepareIni("[Startup Bank]\nFile=" + missing + "\n[MIDI Global]\nMIDI Thru=false\n");
  PlugPtr plug = MakeTestPlug();
  // The missing bank is forgotten in memory; the file still names it until it is written.
  EXPECT_FALSE(plug->HasStartupBank());
  EXPECT_EQ(IniGetString(path, "Startup Bank", "File", ""), missing);
  plug->SetMidiThru(true);
  EXPECT_EQ(IniGetString(path, "Startup Bank", "File", "absent"), "");
  EXPECT_EQ(IniGetString(path, "MIDI Global", "MIDI Thru", ""), "true");

  const std::string bank = folder + "/chosen.fxb";
  EXPECT_EQ(plug->SetStartupBank(bank.c_str()), 0);
  EXPECT_EQ(IniGetString(path, "Startup Bank", "File", ""), bank);
  plug->UnselectStartupBank();
  EXPECT_FALSE(plug->HasStartupBank());
  EXPECT_EQ(IniGetString(path, "Startup Bank", "File", "absent"), "absent");
  EXPECT_NE(ReadFileText(path).find("[Startup Bank]"), std::string::npos);
}

TEST(IniSettings, LongPathsSurviveWritingAndReading)
{
  IniPath();
  PlugPtr plug = MakeTestPlug();
  std::string folder = "/presets";
  while (folder.size() < 1000)
    folder += "/a rather long folder name";
  plug->SetProgramFilesPath(folder.c_str());
  plug->SetStartupBank((folder + "/bank.fxb").c_str());
  PlugPtr reloaded = MakeTestPlug();
  EXPECT_EQ(std::string(reloaded->GetProgramFilesPath().Get()), folder);
  // The startup bank does not exist, so it is dropped at construction; the reader saw it.
  EXPECT_EQ(reloaded->ReadIniFile(), 0);
  EXPECT_EQ(std::string(reloaded->GetStartupBankPath().Get()), folder + "/bank.fxb");
}

TEST(IniSettings, ReloadReportsAMissingFileAndResetsTheAssignments)
{
  const std::string path = PrepareIni("[MIDI Control]\nCC3=40\n[Startup Bank]\nFile=/x.fxb\n");
  PlugPtr plug = MakeTestPlug();
  EXPECT_EQ(plug->GetLearnTarget(3), 40);
  std::filesystem::remove(path);
  EXPECT_EQ(plug->ReadIniFile(), 11);
  EXPECT_EQ(plug->GetLearnTarget(3), -1);
  EXPECT_FALSE(plug->HasStartupBank());
}

TEST(IniSettings, FailuresShowTheIniMessageAndKeepTheFile)
{
  const std::string path = PrepareIni("[MIDI Global]\nMIDI Thru=false\n");
  PlugPtr plug = MakeTestPlug();

  // A path with a line break cannot be stored: nothing of it reaches the file.
  testing::internal::CaptureStderr();
  plug->SetStartupBank("/bank.fxb\n[MIDI Control]\nCC1=5");
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("Problem with INI File: Uhoh, something is wrong with writing the INI file!"),
            std::string::npos);
  EXPECT_EQ(ReadFileText(path), "[MIDI Global]\nMIDI Thru=false\n");

  // Something that is not a file where the ini file should be: reading reports it.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  testing::internal::CaptureStderr();
  plug->ReadIniFile();
  plug->SetMidiThru(true);
  messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("Uhoh, something is wrong with reading the INI file!"), std::string::npos);
  EXPECT_NE(messages.find("Uhoh, something is wrong with writing the INI file!"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// The editor's size is kept in [Editor] Size: a step is the user's choice (rounded into
// range), anything else is Auto; the file keeps what it says until the user picks a size.
TEST(IniSettings, TheEditorSizeIsReadIntoRangeOrAutoAndTheFileKeepsIt)
{
  struct Case
  {
    const char* text;
    int size;
  };
  const Case cases[] = {{"175", 175}, {"250%", 250}, {"1000", 300}, {"60", 100}, {"Auto", EditorScale::kNone},
                        {"0", EditorScale::kNone},   {"-125", EditorScale::kNone}, {"huge", EditorScale::kNone}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    const std::string path = PrepareIni(std::string("[Editor]\nSize=") + c.text + "\n");
    PlugPtr plug = MakeTestPlug();
    EXPECT_EQ(plug->GetEditorSize(), c.size);
    EXPECT_EQ(plug->GetEditorGraphics()->UserScale(), c.size);
    // Other settings written meanwhile leave it as it was.
    plug->SetMidiThru(true);
    plug->WriteIniFile(kWriteAllSettings);
    EXPECT_EQ(IniGetString(path, "Editor", "Size", ""), c.text);
  }
  const std::string path = PrepareIni("[Editor]\nSize=huge\n");
  PlugPtr plug = MakeTestPlug();
  plug->SetEditorSize(225);
  EXPECT_EQ(IniGetString(path, "Editor", "Size", ""), "225");
  plug->SetEditorSize(EditorScale::kNone);
  EXPECT_EQ(IniGetString(path, "Editor", "Size", ""), "Auto");
  // Reload Configuration reads it again.
  WriteFileText(path, "[Editor]\nSize=150\n");
  plug->ReadIniFile();
  EXPECT_EQ(plug->GetEditorSize(), 150);
}
