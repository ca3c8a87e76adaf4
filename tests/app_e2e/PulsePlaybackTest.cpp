// The program on a private PulseAudio server with a null sink: the stream opens on the
// server's default output and runs.

#include "E2EFixture.h"
#include "app_rig/PrivateServers.h"

using PulsePlayback = E2ETest;

TEST_F(PulsePlayback, AStreamOpensOnTheNullSinkAndRuns)
{
  if (!FindProgram("pulseaudio") || !FindProgram("pactl"))
    GTEST_SKIP() << "pulseaudio and pactl are needed";
  PrivatePulseServer server;
  ASSERT_TRUE(server.Start(TestEnvironment::MakeFolder("pulse")));
  auto program = MakeProgram("pulse-playback");
  program->SetPulseServer(server.Address());
  ASSERT_TRUE(program->Start());
  ASSERT_NE(program->WaitForWindow(), 0u) << program->Process().Log();
  EXPECT_TRUE(WaitUntil([&] { return server.Pactl("list sink-inputs").find("Gantrix") != std::string::npos; }))
    << server.Pactl("list sink-inputs") << program->Process().Log();
  EXPECT_TRUE(WaitUntil([&] { return server.Pactl("list short sinks").find("RUNNING") != std::string::npos; }))
    << server.Pactl("list short sinks");
  EXPECT_EQ(program->CloseAndWait(), 0) << program->Process().Log();
}
