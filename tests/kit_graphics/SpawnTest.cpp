// Programs are started with an argument vector: no shell ever reads the arguments.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/graphics/FilePrompt.h"
#include "kit/platform/Spawn.h"
#include "support/TestEnvironment.h"

namespace {

TEST(SpawnTest, ArgumentsReachTheProgramLiterally)
{
  // printf reuses its format for each remaining argument, so each argument comes back followed by
  // one bar, with the quotes, $(...), backquotes and the space inside "a b" left as they were.
  const SpawnResult result = RunProgram({"printf", "%s|", "a b", "$(id)", "; rm -rf x", "`x`"}, true);
  ASSERT_TRUE(result.mStarted);
  EXPECT_EQ(result.mExitCode, 0);
  EXPECT_EQ(result.mOutput, "a b|$(id)|; rm -rf x|`x`|");

  // A program that runs and fails gives its exit code; a program that cannot be found reports that
  // it never started.
  EXPECT_EQ(RunProgram({"false"}, false).mExitCode, 1);
  EXPECT_FALSE(RunProgram({"gantrix-no-such-program"}, false).mStarted);
  EXPECT_TRUE(FindProgram("sh"));
  EXPECT_FALSE(FindProgram("gantrix-no-such-program"));
}

TEST(SpawnTest, TheCallersWorkRunsWhileItWaitsForTheProgram)
{
  // The program ends only once the caller's work has run three times meanwhile.
  const std::string flag = TestEnvironment::MakeFolder("spawn-while-waiting") + "/go";
  int turns = 0;
  // sh -c gives the word after the script to the script as $0, so the loop waits for the flag
  // file. Only the third run of the callback creates that file, so the program can end only if the
  // callback runs while RunProgram waits.
  const SpawnResult result =
    RunProgram({"sh", "-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done; echo ended", flag}, true, nullptr, [&] {
      if (++turns == 3)
        std::ofstream(flag) << "go";
    });
  EXPECT_EQ(result.mExitCode, 0);
  EXPECT_EQ(result.mOutput, "ended\n");
  EXPECT_GE(turns, 3);
}

TEST(FilePromptTest, FiltersExtensionsAndFolders)
{
  EXPECT_EQ(FilePrompt::Filters("fxp"), (std::vector<std::string>{"*.fxp"}));
  EXPECT_EQ(FilePrompt::Filters("fxb fxp"), (std::vector<std::string>{"*.fxb", "*.fxp"}));
  EXPECT_EQ(FilePrompt::Filters(" "), (std::vector<std::string>{"*."}));
  struct Case
  {
    const char* mPath;
    const char* mExtensions;
    const char* mResult;
  };
  // A dot in a folder name is no extension, a blank extension list adds nothing, and a path ending
  // in a slash is left as it is.
  const Case cases[] = {{"/a/Lead_ A_B", "fxp", "/a/Lead_ A_B.fxp"},
                        {"/a/bank.fxb", "fxb", "/a/bank.fxb"},
                        {"/a.b/name", "fxp", "/a.b/name.fxp"},
                        {"/a/name", " ", "/a/name"},
                        {"/a/", "fxp", "/a/"}};
  for (const Case& c : cases)
    EXPECT_EQ(FilePrompt::AddDefaultExtension(c.mPath, c.mExtensions), c.mResult) << c.mPath;
  // A file at the root gives "/" rather than an empty folder, and an absolute second part of
  // JoinPath replaces the first.
  EXPECT_EQ(FilePrompt::FolderOf("/home/u/Banks/My.fxb"), "/home/u/Banks");
  EXPECT_EQ(FilePrompt::FolderOf("/My.fxb"), "/");
  EXPECT_EQ(FilePrompt::JoinPath("/home/u", "x.fxp"), "/home/u/x.fxp");
  EXPECT_EQ(FilePrompt::JoinPath("/home/u/", "/abs.fxp"), "/abs.fxp");
}

} // namespace
