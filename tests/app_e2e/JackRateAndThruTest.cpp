// The program on a private JACK server that runs at 48000 Hz while its settings file says
// 44100 (PipeWire's JACK service runs so by default): the stream opens at the server's
// rate and the synthesizer is heard; and MIDI Thru (with Ignore Program Change on) passes
// every message with its own length: channel pressure and program change as two bytes, a
// note as three.

#include <algorithm>

#include "E2EFixture.h"
#include "XrunRetry.h"
#include "app_rig/JackTestClient.h"
#include "app_rig/PrivateServers.h"
#include "engine/ParamIds.h"

namespace {

constexpr int kPeriod = 512;
constexpr int kServerRate = 48000;
constexpr int kLearnedSynth = 21; // the synthesizer's on/off
// Learned onto "Note->Play", "Note->Stop" and "Note->Transpose", so that notes are music to
// pass on and play, not commands.
constexpr int kLearnedNoteToPlay = 22;
constexpr int kLearnedNoteToStop = 23;
constexpr int kLearnedNoteToTranspose = 24;

std::string Ini(const JackTestClient& client)
{
  return "[audio]\ndriver=1\noutdev=Default Device\niovs=512\nsigvs=32\nsr=44100\n[midi]\nindev=" +
         client.Port("midi_out") + "\noutdev=" + client.Port("midi_in") +
         "\ninchan=0\noutchan=0\n[MIDI Global]\nMIDI Thru=true\nIgnore Program Change=true\n[MIDI Control]\nCC" +
         std::to_string(kLearnedSynth) + "=" + std::to_string(kSynthOnOff) + "\nCC" +
         std::to_string(kLearnedNoteToPlay) + "=" + std::to_string(kNoteToPlay) + "\nCC" +
         std::to_string(kLearnedNoteToStop) + "=" + std::to_string(kNoteToStop) + "\nCC" +
         std::to_string(kLearnedNoteToTranspose) + "=" + std::to_string(kNoteToTranspose) + "\n";
}

// The first event received with that status byte; size 0 when none came.
JackTestClient::MidiEvent FirstWithStatus(const std::vector<JackTestClient::MidiEvent>& events, uint8_t status)
{
  for (const JackTestClient::MidiEvent& event : events)
    if (event.mBytes[0] == status)
      return event;
  return {};
}

} // namespace

using JackRateAndThru = E2ETest;

TEST_F(JackRateAndThru, AFileRateOfAnotherServerPlaysAtTheServersRateAndThruKeepsEachLength)
{
  if (!FindProgram("jackd"))
    GTEST_SKIP() << "jackd is needed";
  std::unique_ptr<PrivateJackServer> server = StartJackServerForTest(kPeriod, kServerRate);
  ASSERT_TRUE(server);
  RunAgainAfterXruns(3, [&](std::unique_ptr<JackTestClient>& client) {
    {
      JackStartGuard guard;
      client = std::make_unique<JackTestClient>(server->Name());
    }
    ASSERT_TRUE(client->Ok());

    auto program = MakeProgram("jack-rate-thru");
    program->SetJackServer(server->Name());
    program->WriteIni(Ini(*client));
    {
      JackStartGuard guard;
      ASSERT_TRUE(program->Start());
      ASSERT_NE(program->WaitForWindow(), 0u) << program->Process().Log();
    }
    ASSERT_TRUE(WaitUntil([&] { return !client->Connections("Gantrix:outport 1").empty(); }))
      << program->Process().Log();
    ASSERT_TRUE(client->Connect("Gantrix:outport 0", client->Port("left")));
    ASSERT_TRUE(WaitUntil([&] { return client->Connections(client->Port("midi_in")).size() == 1; }))
      << program->Process().Log();

    client->Send({0xB0, kLearnedNoteToPlay, 0});
    client->Send({0xB0, kLearnedNoteToStop, 0});
    client->Send({0xB0, kLearnedNoteToTranspose, 0});
    client->Send({0xB0, kLearnedSynth, 127});
    client->Send({0x90, 60, 100});
    client->Send({0xD0, 64});
    client->Send({0xC0, 5});
    ASSERT_TRUE(WaitUntil([&] { return FirstWithStatus(client->Received(), 0xC0).mSize != 0; }))
      << program->Process().Log();
    const std::vector<JackTestClient::MidiEvent> received = client->Received();
    EXPECT_EQ(FirstWithStatus(received, 0x90).mSize, 3);
    EXPECT_EQ(FirstWithStatus(received, 0xD0).mSize, 2);
    EXPECT_EQ(FirstWithStatus(received, 0xC0).mSize, 2);
    EXPECT_EQ(FirstWithStatus(received, 0xC0).mBytes[1], 5);

    // The held note sounds on the synthesizer, once the stream's first silent buffers passed.
    EXPECT_TRUE(WaitUntil(
      [&] {
        const float* left = client->Left();
        return std::any_of(left, left + client->AudioFrames(), [](float sample) { return sample != 0.0f; });
      }))
      << program->Process().Log();
    EXPECT_NE(program->Process().Log().find("runs at 48000 Hz"), std::string::npos) << program->Process().Log();
    client->Send({0x80, 60, 0});
    EXPECT_EQ(program->CloseAndWait(), 0) << program->Process().Log();
  });
}
