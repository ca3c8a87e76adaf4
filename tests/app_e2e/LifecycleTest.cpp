// The program's life as the user meets it: the first start, one instance at a time, the
// ways it is closed, and starting without audio servers or without a display.

#include <signal.h>

#include "E2EFixture.h"

namespace {

const char* const kDefaultIni = "[audio]\ndriver=0\noutdev=Default Device\nout1=1\nout2=2\niovs=512\nsigvs=32\n"
                                "sr=44100\n[midi]\nindev=off\noutdev=off\ninchan=0\noutchan=0\n";

} // namespace

using Lifecycle = E2ETest;

TEST_F(Lifecycle, OneInstanceAtATimeAndEveryWayOfClosingEndsInOrder)
{
  const std::string folder = TestEnvironment::MakeFolder("instances");
  GantrixProcess first(folder, Display());
  ASSERT_TRUE(first.Start("first.log"));
  const GantrixProcess::Window window = first.WaitForWindow();
  ASSERT_NE(window, 0u) << first.Process().Log();
  // The first start made the settings file with the program's sections and defaults.
  const std::string ini = first.ReadIni();
  EXPECT_EQ(ini, kDefaultIni);

  // A second start, while the first window is minimised, brings it back and then ends,
  // without touching anything: when it has ended, the window is back already.
  first.Unmap(window);
  ASSERT_TRUE(WaitUntil([&] { return !first.IsMapped(window); }));
  GantrixProcess second(folder, Display());
  ASSERT_TRUE(second.Start("second.log"));
  EXPECT_EQ(second.Process().WaitExit(), 0);
  EXPECT_TRUE(first.IsMapped(window));
  EXPECT_EQ(first.ReadIni(), ini);
  EXPECT_EQ(second.Process().Log(), "");

  // A first instance that was killed leaves no lock behind.
  first.Process().Signal(SIGKILL);
  first.Process().WaitExit();
  GantrixProcess third(folder, Display());
  ASSERT_TRUE(third.Start("third.log"));
  ASSERT_NE(third.WaitForWindow(), 0u) << third.Process().Log();
  third.Process().Signal(SIGTERM);
  EXPECT_EQ(third.Process().WaitExit(), 0) << third.Process().Log();

  GantrixProcess fourth(folder, Display());
  ASSERT_TRUE(fourth.Start("fourth.log"));
  const GantrixProcess::Window fourthWindow = fourth.WaitForWindow();
  ASSERT_NE(fourthWindow, 0u) << fourth.Process().Log();
  fourth.DestroyWindow(fourthWindow);
  EXPECT_EQ(fourth.Process().WaitExit(), 0) << fourth.Process().Log();

  GantrixProcess fifth(folder, Display());
  ASSERT_TRUE(fifth.Start("fifth.log"));
  ASSERT_NE(fifth.WaitForWindow(), 0u) << fifth.Process().Log();
  EXPECT_EQ(fifth.CloseAndWait(), 0) << fifth.Process().Log();
}

TEST_F(Lifecycle, WithoutAnAudioServerItRunsSilentlyAndKeepsTheChosenPorts)
{
  for (const char* driver : {"0", "1"})
  {
    SCOPED_TRACE(testing::Message() << "driver " << driver);
    auto program = MakeProgram(std::string("no-server-") + driver);
    const std::string ini = std::string("[audio]\ndriver=") + driver +
                            "\noutdev=Default Device\nout1=1\nout2=2\niovs=512\nsigvs=32\nsr=44100\n"
                            "[midi]\nindev=Keyboard:out\noutdev=Synth:in\ninchan=0\noutchan=0\n";
    program->WriteIni(ini);
    ASSERT_TRUE(program->Start());
    ASSERT_NE(program->WaitForWindow(), 0u) << program->Process().Log();
    EXPECT_EQ(program->CloseAndWait(), 0) << program->Process().Log();
    EXPECT_NE(program->Process().Log().find("running without audio"), std::string::npos) << program->Process().Log();
    // Ports that were absent stay chosen for the next start.
    EXPECT_EQ(program->ReadIni(), ini);
  }
}

TEST_F(Lifecycle, WithoutADisplayItSaysSoAndEnds)
{
  auto program = MakeProgram("no-display");
  program->SetEnvironment("DISPLAY", "");
  ASSERT_TRUE(program->Start());
  EXPECT_EQ(program->Process().WaitExit(), 1);
  EXPECT_NE(program->Process().Log().find("display"), std::string::npos) << program->Process().Log();
}
