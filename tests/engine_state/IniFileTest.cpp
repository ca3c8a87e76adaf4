// The ini module: private-profile lookups and writes that keep every other line, and
// writes from several processes at once that lose nothing.

#include <sys/wait.h>
#include <unistd.h>

#include "StateTestSupport.h"
#include "kit/platform/IniFile.h"

namespace {

// The sample mixes \n and \r\n endings, spaces around '=' and a value, a comment, a repeated key,
// a line without '=', and two sections that differ only in case.
constexpr const char* kSample =
  "; settings\n"
  "[audio]\r\n"
  "Driver = 1 \r\n"
  "\n"
  "[Global]\n"
  "Path to Program Files=/home/a b/Presets\n"
  "Path to Program Files=/second/ignored\n"
  "loose line without equals\n"
  "\n"
  "[GLOBAL]\n"
  "Other=x\n";

} // namespace

TEST(IniFile, LooksUpSectionsAndKeysWithoutRegardToCase)
{
  const IniDocument document(kSample);
  // The line "Driver = 1 " answers "1", so spaces around the key and the value are trimmed.
  EXPECT_EQ(document.Get("AUDIO", "driver", "-"), "1");
  EXPECT_EQ(document.Get("global", "PATH TO PROGRAM FILES", "-"), "/home/a b/Presets");
  // "Other" lives in the later [GLOBAL], which a lookup never reaches once [Global] has matched.
  EXPECT_EQ(document.Get("Global", "Other", "absent"), "absent"); // the first section of a name counts
  EXPECT_EQ(document.Get("Global", "loose line without equals", "absent"), "absent");
  EXPECT_EQ(document.Get("Missing", "Key", "default"), "default");
  // The comment line has no '=' and sits before any section, so no lookup can find it as a key.
  EXPECT_FALSE(document.Find("audio", "; settings"));
  EXPECT_TRUE(document.HasSection("gLoBaL"));
}

TEST(IniFile, AWriteChangesOneKeyAndKeepsEveryOtherLine)
{
  IniDocument document(kSample);
  // The first matching line is rewritten with the key spelled as given, and the repeated key below
  // it stays.
  ASSERT_TRUE(document.Set("Global", "PATH TO PROGRAM FILES", "/new"));
  // The new key goes after the section's last key line, before its blank line, and ends in \n even
  // though that section uses \r\n.
  ASSERT_TRUE(document.Set("audio", "Device", "Speakers"));
  // A section that does not exist yet is added at the end of the text, header first.
  ASSERT_TRUE(document.Set("MIDI Global", "MIDI Thru", "true"));
  EXPECT_EQ(document.Text(),
            "; settings\n"
            "[audio]\r\n"
            "Driver = 1 \r\n"
            "Device=Speakers\n"
            "\n"
            "[Global]\n"
            "PATH TO PROGRAM FILES=/new\n"
            "Path to Program Files=/second/ignored\n"
            "loose line without equals\n"
            "\n"
            "[GLOBAL]\n"
            "Other=x\n"
            "[MIDI Global]\n"
            "MIDI Thru=true\n");

  // The body of the first [Global] is replaced, the repeated key and the loose line included, but
  // the blank line before [GLOBAL] stays.
  ASSERT_TRUE(document.ReplaceSection("global", {{"A", "1"}}));
  // With no pairs, a missing section still gets its header appended.
  ASSERT_TRUE(document.ReplaceSection("Startup Bank", {}));
  document.DeleteKey("audio", "driver");
  EXPECT_EQ(document.Text(),
            "; settings\n"
            "[audio]\r\n"
            "Device=Speakers\n"
            "\n"
            "[Global]\n"
            "A=1\n"
            "\n"
            "[GLOBAL]\n"
            "Other=x\n"
            "[MIDI Global]\n"
            "MIDI Thru=true\n"
            "[Startup Bank]\n");
}

// Every refused write must return false and leave the text byte for byte as before.
TEST(IniFile, RefusesTextsThatWouldNotReadBack)
{
  IniDocument document(kSample);
  const std::string before = document.Text();
  EXPECT_FALSE(document.Set("Global", "Key", "two\nlines"));
  EXPECT_FALSE(document.Set("Global", "Key", "carriage\rreturn"));
  // A ']' in a section name, or an '=' or leading '[' in a key, would read back as a different
  // section or key.
  EXPECT_FALSE(document.Set("Glo]bal", "Key", "v"));
  EXPECT_FALSE(document.Set("Global", "K=ey", "v"));
  EXPECT_FALSE(document.Set("Global", "[Key", "v"));
  // One bad pair refuses the whole replacement, so the good pair "A" is not written either.
  EXPECT_FALSE(document.ReplaceSection("Global", {{"A", "1"}, {"B", "x\ny"}}));
  EXPECT_EQ(document.Text(), before);
  // Long values are no problem.
  const std::string longValue(100000, 'v');
  ASSERT_TRUE(document.Set("Global", "Long", longValue));
  EXPECT_EQ(IniDocument(document.Text()).Get("Global", "Long", ""), longValue);
}

TEST(IniFile, FilesAreReplacedWholeAndCreatedWhenMissing)
{
  const std::string folder = TestFolder("ini-files");
  const std::string path = folder + "/settings.ini";
  // Reading a file that does not exist yet gives the default.
  EXPECT_EQ(IniGetString(path, "A", "B", "none"), "none");
  // The first write creates the file holding just the one section and key.
  ASSERT_TRUE(IniWriteString(path, "A", "B", "1"));
  EXPECT_EQ(ReadFileText(path), "[A]\nB=1\n");
  // Writing a section replaces all of its keys, so "B" is gone afterwards.
  ASSERT_TRUE(IniWriteSection(path, "A", {{"C", "2"}}));
  EXPECT_EQ(IniGetString(path, "a", "c", ""), "2");
  EXPECT_EQ(IniGetString(path, "a", "b", "gone"), "gone");

  bool existed = false;
  // An existing file makes CreateIniFile return false with existed set, and its content stays.
  EXPECT_FALSE(CreateIniFile(path, "[X]\n", &existed));
  EXPECT_TRUE(existed);
  EXPECT_EQ(IniGetString(path, "a", "c", ""), "2");

  // A folder where the file should be cannot be read: nothing is written over it.
  const std::string blocked = folder + "/blocked.ini";
  std::filesystem::create_directory(blocked);
  IniDocument document;
  // A folder in the file's place is a read failure, not an empty document, so the write is refused
  // instead of replacing it.
  EXPECT_EQ(ReadIniDocument(blocked, &document), IniReadResult::kFailed);
  EXPECT_FALSE(IniWriteString(blocked, "A", "B", "1"));
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

// Six forked processes each write 30 keys into their own section; all 180 keys and the first
// Driver line must survive, so no write may overwrite another process's update.
TEST(IniFile, ProcessesWritingAtOnceLoseNoUpdate)
{
  const std::string path = TestFolder("ini-processes") + "/shared.ini";
  WriteFileText(path, "[audio]\nDriver=0\n");
  constexpr int kProcesses = 6;
  constexpr int kKeysEach = 30;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p)
  {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
      bool ok = true;
      for (int k = 0; k < kKeysEach; ++k)
        ok = IniWriteString(path, "Process " + std::to_string(p), "Key" + std::to_string(k), std::to_string(p * 1000 + k)) && ok;
      // _exit ends the child without running atexit handlers or flushing the stdio buffers it
      // shares with the parent.
      _exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children)
  {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  IniDocument document;
  ASSERT_EQ(ReadIniDocument(path, &document), IniReadResult::kRead);
  EXPECT_EQ(document.Get("audio", "Driver", ""), "0");
  for (int p = 0; p < kProcesses; ++p)
    for (int k = 0; k < kKeysEach; ++k)
      EXPECT_EQ(document.Get("Process " + std::to_string(p), "Key" + std::to_string(k), "lost"),
                std::to_string(p * 1000 + k));
}
