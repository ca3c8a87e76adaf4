// The program's "audio" and "midi" sections: the file at the first start, completing an old
// file, the read rules, and files that cannot be read or written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppSettings.h"
#include "SettingsIni.h"
#include "support/TestEnvironment.h"

namespace {

const char* const kDefaultText = "[audio]\n"
                                 "driver=0\n"
                                 "outdev=Default Device\n"
                                 "out1=1\n"
                                 "out2=2\n"
                                 "iovs=512\n"
                                 "sigvs=32\n"
                                 "sr=44100\n"
                                 "[midi]\n"
                                 "indev=off\n"
                                 "outdev=off\n"
                                 "inchan=0\n"
                                 "outchan=0\n";

std::string ReadText(const std::string& path)
{
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

std::string IniPathIn(const std::string& configFolder)
{
  return configFolder + "/MoorvaleZozev/gantrix.ini";
}

} // namespace

TEST(SettingsFile, TheFirstStartCreatesFolderAndFileWithTheDefaultsInOrder)
{
  const std::string config = TestEnvironment::MakeFolder("first-start");
  AppSettings settings;
  const std::string path = PrepareSettingsFile(config, &settings);
  EXPECT_EQ(path, IniPathIn(config));
  EXPECT_EQ(ReadText(path), kDefaultText);

  // A folder without the file gets the same.
  std::filesystem::remove(path);
  PrepareSettingsFile(config, &settings);
  EXPECT_EQ(ReadText(path), kDefaultText);
}

TEST(SettingsFile, AnOldFileIsReadAndCompletedAtOnceKeepingEverythingElse)
{
  const std::string config = TestEnvironment::MakeFolder("complete");
  const std::string path = IniPathIn(config);
  WriteText(path, "; kept\n[Global]\nPath to Program Files=/music\n\n[audio]\nout1=3\nsr=48000\n");
  AppSettings settings;
  PrepareSettingsFile(config, &settings);
  EXPECT_EQ(settings.mOutputChannelL, 3);
  EXPECT_EQ(settings.mOutputChannelR, 2);
  EXPECT_EQ(settings.mSampleRate, "48000");
  EXPECT_EQ(ReadText(path), "; kept\n[Global]\nPath to Program Files=/music\n\n"
                            "[audio]\nout1=3\nsr=48000\ndriver=0\noutdev=Default Device\nout2=2\niovs=512\nsigvs=32\n"
                            "[midi]\nindev=off\noutdev=off\ninchan=0\noutchan=0\n");
}

TEST(SettingsFile, ValuesReadAsTheProgramUsesThem)
{
  struct Case
  {
    const char* mText;
    uint16_t mDriver;
    const char* mSampleRate;
    uint16_t mOutputLeft;
    const char* mInput;
    const char* mOutput;
    uint16_t mInputChannel;
    uint16_t mOutputChannel;
  };
  const Case cases[] = {
    // No "midi" section: both ports off, all channels.
    {"[audio]\ndriver=1\n", 1, "44100", 1, "off", "off", 0, 0},
    // Older files hold "no input" / "no output"; an empty name is no port either.
    {"[midi]\nindev=no input\noutdev=no output\n", 0, "44100", 1, "off", "off", 0, 0},
    {"[midi]\nindev=\noutdev=Synth:in\ninchan=10\noutchan=16\n", 0, "44100", 1, "off", "Synth:in", 10, 16},
    // A driver other than 0 and 1 is the desktop server; a rate that is no number stays text.
    {"[audio]\ndriver=2\nsr=fast\n", 0, "fast", 1, "off", "off", 0, 0},
    // Integers are kept modulo 65536; channels beyond 16 mean all.
    {"[audio]\nout1=65539\n[midi]\ninchan=17\noutchan=-1\n", 0, "44100", 3, "off", "off", 0, 0},
    // Letters in front of the digits read as 0.
    {"[audio]\nout1=x5\ndriver= 1\n", 1, "44100", 0, "off", "off", 0, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mText);
    const std::string path = TestEnvironment::MakeFolder("read") + "/gantrix.ini";
    WriteText(path, c.mText);
    AppSettings settings;
    ASSERT_TRUE(ReadSettingsIni(path, &settings));
    EXPECT_EQ(settings.mDriverType, c.mDriver);
    EXPECT_EQ(settings.mSampleRate, c.mSampleRate);
    EXPECT_EQ(settings.mOutputChannelL, c.mOutputLeft);
    EXPECT_EQ(settings.mMidiInputDevice, c.mInput);
    EXPECT_EQ(settings.mMidiOutputDevice, c.mOutput);
    EXPECT_EQ(settings.mMidiInputChannel.Get(), c.mInputChannel);
    EXPECT_EQ(settings.mMidiOutputChannel.Get(), c.mOutputChannel);
  }
}

TEST(SettingsFile, LongNamesSurviveWritingAndReading)
{
  const std::string path = TestEnvironment::MakeFolder("long") + "/gantrix.ini";
  AppSettings settings;
  settings.mOutputDevice = std::string(300, 'd');
  settings.mMidiInputDevice = "a client with a long name:" + std::string(250, 'p');
  ASSERT_TRUE(WriteSettingsIni(path, settings));
  AppSettings read;
  ASSERT_TRUE(ReadSettingsIni(path, &read));
  EXPECT_EQ(read.mOutputDevice, settings.mOutputDevice);
  EXPECT_EQ(read.mMidiInputDevice, settings.mMidiInputDevice);
}

TEST(SettingsFile, AFileThatCannotBeReadOrWrittenLeavesTheDefaultsAndChangesNothing)
{
  // A folder where the file should be: it cannot be read, and nothing replaces it.
  const std::string config = TestEnvironment::MakeFolder("unreadable");
  const std::string path = IniPathIn(config);
  std::filesystem::create_directories(path);
  AppSettings settings;
  settings.mSampleRate = "96000";
  PrepareSettingsFile(config, &settings);
  EXPECT_EQ(settings.mSampleRate, "96000");
  EXPECT_TRUE(std::filesystem::is_directory(path));

  // A settings folder that cannot be made: the settings in memory stay in force.
  const std::string blocked = TestEnvironment::MakeFolder("blocked") + "/file";
  WriteText(blocked, "not a folder");
  AppSettings defaults;
  EXPECT_EQ(PrepareSettingsFile(blocked, &defaults), IniPathIn(blocked));
  EXPECT_FALSE(WriteSettingsIni(IniPathIn(blocked), defaults));
  EXPECT_EQ(ReadText(blocked), "not a folder");
}

TEST(SettingsFile, CancelAndReopenDecisionsCompareTheRightFields)
{
  AppSettings a;
  AppSettings b = a;
  EXPECT_TRUE(AudioSettingsEqual(a, b));
  EXPECT_TRUE(MidiSettingsEqual(a, b));
  b.mMidiInputChannel.Set(3);
  EXPECT_TRUE(AudioSettingsEqual(a, b));
  EXPECT_FALSE(MidiSettingsEqual(a, b));
  b = a;
  EXPECT_TRUE(MidiSettingsEqual(a, b));
  b.mOutputChannelR = 5;
  EXPECT_FALSE(AudioSettingsEqual(a, b));
  b = a;
  b.mSignalVectorSize = "64";
  EXPECT_FALSE(AudioSettingsEqual(a, b));
  EXPECT_TRUE(MidiSettingsEqual(a, b));
}
