// The program on a private JACK server (dummy driver, 512 frames): its clients and their
// connections, notes started by learned controllers reaching a MIDI sink on the output
// channel, the input channel filter, the audio at a quarter of the plug-in's output after
// 51 silent buffers, the signal vector sizes, and a server that dies under it.

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "E2EFixture.h"
#include "XrunRetry.h"
#include "app_rig/JackTestClient.h"
#include "app_rig/PrivateServers.h"
#include "engine/ParamIds.h"
#include "support/PlugFixture.h"

namespace {

constexpr int kPeriod = 512;
constexpr int kLearnedPlay = 20;  // controller learned onto play/stop
constexpr int kLearnedSynth = 21; // controller learned onto the synthesizer's on/off
constexpr int kProgram = 13;      // a factory program that plays loud and centred
constexpr uint8_t kInputChannel = 5;
constexpr uint8_t kOutputChannel = 3;

uint8_t OnInputChannel(uint8_t kind)
{
  return static_cast<uint8_t>(kind | (kInputChannel - 1));
}
uint8_t OnOtherChannel(uint8_t kind)
{
  return static_cast<uint8_t>(kind | (kInputChannel - 2));
}

std::string JackIni(const JackTestClient& client, const std::string& signalVectorSize)
{
  return "[audio]\ndriver=1\noutdev=Default Device\niovs=512\nsigvs=" + signalVectorSize +
         "\nsr=44100\n[midi]\nindev=" + client.Port("midi_out") + "\noutdev=" + client.Port("midi_in") +
         "\ninchan=" + std::to_string(kInputChannel) + "\noutchan=" + std::to_string(kOutputChannel) +
         "\n[MIDI Control]\nCC" + std::to_string(kLearnedPlay) + "=" + std::to_string(-kTagPlay) + "\nCC" +
         std::to_string(kLearnedSynth) + "=" + std::to_string(kSynthOnOff) + "\n";
}

std::vector<JackTestClient::MidiEvent> NoteOns(const std::vector<JackTestClient::MidiEvent>& events)
{
  std::vector<JackTestClient::MidiEvent> notes;
  for (const auto& event : events)
    if (event.mSize == 3 && (event.mBytes[0] & 0xF0) == 0x90 && event.mBytes[2] > 0)
      notes.push_back(event);
  return notes;
}

// Where in the events the program said all notes off.
std::vector<size_t> AllNotesOffAt(const std::vector<JackTestClient::MidiEvent>& events)
{
  constexpr uint8_t kAllNotesOff = 123;
  std::vector<size_t> at;
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].mSize == 3 && (events[i].mBytes[0] & 0xF0) == 0xB0 && events[i].mBytes[1] == kAllNotesOff)
      at.push_back(i);
  return at;
}

// The plug-in as the program runs it after the messages the tests send: the program chosen,
// the synthesizer on, playback started, in blocks of blockFrames.
PlugPtr MakeReferencePlug(int blockFrames)
{
  PlugPtr plug = MakeTestPlug();
  plug->ChangeBlockSize(blockFrames);
  plug->ChangeSampleRate(PrivateJackServer::kSampleRate);
  plug->Resume();
  plug->RestorePreset(kProgram);
  plug->SetParameterFromGUI(kSynthOnOff, 1.0);
  plug->Start();
  return plug;
}

} // namespace

class JackPlayback : public E2ETest
{
protected:
  void SetUp() override
  {
    E2ETest::SetUp();
    if (IsSkipped())
      return;
    if (!FindProgram("jackd"))
      GTEST_SKIP() << "jackd is needed";
    mServer = StartJackServerForTest(kPeriod);
    ASSERT_TRUE(mServer);
  }
  void TearDown() override { mServer.reset(); }

  // Starts the program with the JACK settings and waits until its stream runs; the client
  // hears its audio from then on.
  void StartOnJack(GantrixProcess& program, JackTestClient& client, const std::string& signalVectorSize)
  {
    program.SetJackServer(mServer->Name());
    program.WriteIni(JackIni(client, signalVectorSize));
    {
      JackStartGuard guard;
      ASSERT_TRUE(program.Start());
      ASSERT_NE(program.WaitForWindow(), 0u) << program.Process().Log();
    }
    ASSERT_TRUE(WaitUntil([&] { return !client.Connections("Gantrix:outport 1").empty(); }))
      << program.Process().Log();
    ASSERT_TRUE(client.Connect("Gantrix:outport 0", client.Port("left")));
    ASSERT_TRUE(client.Connect("Gantrix:outport 1", client.Port("right")));
  }

  std::unique_ptr<PrivateJackServer> mServer;
};

TEST_F(JackPlayback, LearnedControllersPlayNotesAndSoundThroughJack)
{
  RunAgainAfterXruns(3, [&](std::unique_ptr<JackTestClient>& client) {
    {
      JackStartGuard guard;
      client = std::make_unique<JackTestClient>(mServer->Name());
    }
    ASSERT_TRUE(client->Ok());
    auto program = MakeProgram("jack-playback");
    StartOnJack(*program, *client, "32");

    // The clients and their connections.
    EXPECT_EQ(client->Connections("Gantrix:outport 0"),
              (std::vector<std::string>{client->Port("left"), "system:playback_1"}));
    EXPECT_EQ(client->Connections("Gantrix:outport 1"),
              (std::vector<std::string>{client->Port("right"), "system:playback_2"}));
    EXPECT_EQ(client->Connections(client->Port("midi_out")),
              (std::vector<std::string>{"RtMidi Input Client:RtMidi Input"}));
    EXPECT_EQ(client->Connections(client->Port("midi_in")),
              (std::vector<std::string>{"RtMidi Output Client:RtMidi Output"}));

    // Before the first block is played: a program, the synthesizer on, play; a stop on
    // another channel must not reach the plug-in.
    client->Send({OnInputChannel(0xC0), kProgram});
    client->Send({OnInputChannel(0xB0), kLearnedSynth, 127});
    client->Send({OnInputChannel(0xB0), kLearnedPlay, 127});
    client->Send({OnOtherChannel(0xB0), kLearnedPlay, 0});
    ASSERT_TRUE(WaitUntil([&] { return NoteOns(client->Received()).size() >= 6; })) << program->Process().Log();

    // Every note leaves on the output channel.
    for (const auto& event : client->Received())
    {
      const int kind = event.mBytes[0] & 0xF0;
      if (kind == 0x90 || kind == 0x80)
      {
        EXPECT_EQ(event.mBytes[0] & 0x0F, kOutputChannel - 1);
      }
    }

    // Silence for the first 51 buffers after the stream opened, then the plug-in's output at
    // a quarter, faded in over one buffer, the same on both sides.
    ASSERT_TRUE(WaitUntil([&] { return client->AudioFrames() > 60 * kPeriod; }));
    const size_t frames = client->AudioFrames();
    const float* left = client->Left();
    const float* right = client->Right();
    size_t first = 0;
    while (first < frames && left[first] == 0.0f)
      ++first;
    ASSERT_LT(first, frames);
    const uint64_t opened = client->RegisteredFrame("Gantrix:outport 0");
    ASSERT_GT(opened, 0u);
    const uint64_t sound = client->AudioStartFrame() + first;
    // The registration is heard on a notification thread, a little late on a busy machine;
    // the exact count of silent buffers is the renderer's own test.
    EXPECT_GE(sound, opened + 45 * kPeriod);
    EXPECT_LE(sound, opened + 60 * kPeriod);
    for (size_t i = 0; i < frames; ++i)
    {
      ASSERT_EQ(left[i], right[i]) << "frame " << i;
    }

    const size_t bufferStart = first - (first % kPeriod);
    constexpr int kComparedBuffers = 8;
    ASSERT_TRUE(WaitUntil([&] { return client->AudioFrames() >= bufferStart + kComparedBuffers * kPeriod; }));
    PlugPtr reference = MakeReferencePlug(32);
    std::vector<double> expectedLeft(kComparedBuffers * kPeriod);
    std::vector<double> expectedRight(expectedLeft.size());
    for (size_t start = 0; start < expectedLeft.size(); start += 32)
    {
      double* outputs[] = {expectedLeft.data() + start, expectedRight.data() + start};
      reference->LockMutexAndProcessDoubleReplacing(nullptr, outputs, 32);
    }
    double gain = 0.0;
    for (size_t i = 0; i < expectedLeft.size(); ++i)
    {
      if (gain < 1.0)
        gain += 1.0 / kPeriod;
      ASSERT_EQ(left[bufferStart + i], static_cast<float>(expectedLeft[i] * gain * 0.25)) << "frame " << i;
    }

    // While playing: a stop on another channel changes nothing, one on the input channel stops.
    // The stop shows as the program's all-notes-off; no note follows it while the server
    // plays two seconds more.
    client->Send({OnOtherChannel(0xB0), kLearnedPlay, 0});
    const size_t before = NoteOns(client->Received()).size();
    EXPECT_TRUE(WaitUntil([&] { return NoteOns(client->Received()).size() >= before + 3; }));
    const size_t allOffBefore = AllNotesOffAt(client->Received()).size();
    client->Send({OnInputChannel(0xB0), kLearnedPlay, 0});
    ASSERT_TRUE(WaitUntil([&] { return AllNotesOffAt(client->Received()).size() > allOffBefore; }))
      << program->Process().Log();
    const size_t stopAt = AllNotesOffAt(client->Received())[allOffBefore];
    const uint64_t stopFrame = client->Received()[stopAt].mFrame;
    ASSERT_TRUE(WaitUntil([&] { return client->FrameTime() > stopFrame + 2 * PrivateJackServer::kSampleRate; }));
    const std::vector<JackTestClient::MidiEvent> received = client->Received();
    const std::vector<JackTestClient::MidiEvent> afterStop(received.begin() + static_cast<long>(stopAt) + 1,
                                                           received.end());
    EXPECT_TRUE(NoteOns(afterStop).empty()) << NoteOns(afterStop).size() << " notes after the stop";

    EXPECT_EQ(program->CloseAndWait(), 0) << program->Process().Log();

  });
}

TEST_F(JackPlayback, AServerThatDiesLeavesTheProgramRunning)
{
  auto program = MakeProgram("jack-dying");
  program->SetJackServer(mServer->Name());
  program->WriteIni("[audio]\ndriver=1\n");
  std::unique_ptr<JackTestClient> observer;
  {
    JackStartGuard guard;
    observer = std::make_unique<JackTestClient>(mServer->Name());
  }
  ASSERT_TRUE(observer->Ok());
  {
    JackStartGuard guard;
    ASSERT_TRUE(program->Start());
    ASSERT_NE(program->WaitForWindow(), 0u) << program->Process().Log();
  }
  // The stream runs (its outputs are connected); then the server dies. The audio library
  // tells the program, which goes on until it is closed.
  ASSERT_TRUE(WaitUntil([&] { return !observer->Connections("Gantrix:outport 1").empty(); }))
    << program->Process().Log();
  observer.reset();
  mServer->Kill();
  EXPECT_TRUE(
    WaitUntil([&] { return program->Process().Log().find("shutting down this client") != std::string::npos; }))
    << program->Process().Log();
  EXPECT_TRUE(program->Process().Running()) << program->Process().Log();
  EXPECT_EQ(program->CloseAndWait(), 0) << program->Process().Log();
  // A killed server keeps its registry slot until one of the same name starts again.
  ASSERT_TRUE(mServer->Start(mServer->Name(), kPeriod, TestEnvironment::Root() + "/jackd-again.log"));
}

TEST_F(JackPlayback, AnySignalVectorSizePlaysAtTheRightSpeed)
{
  // The notes the plug-in sends in one second of playing, from its first note on.
  constexpr long kWindow = 44100;
  PlugPtr reference = MakeReferencePlug(32);
  MidiRecorder recorder;
  reference->SetMidiOutputListener(&recorder);
  std::vector<long> referenceNotes;
  std::vector<double> left(32), right(32);
  for (long start = 0; start < 3 * kWindow; start += 32)
  {
    recorder.mMessages.clear();
    double* outputs[] = {left.data(), right.data()};
    reference->LockMutexAndProcessDoubleReplacing(nullptr, outputs, 32);
    for (const IMidiMsg& msg : recorder.mMessages)
      if ((msg.mStatus & 0xF0) == 0x90 && msg.mData2 > 0)
        referenceNotes.push_back(start + msg.mOffset);
  }
  ASSERT_FALSE(referenceNotes.empty());
  const long expected = std::count_if(referenceNotes.begin(), referenceNotes.end(),
                                      [&](long at) { return at < referenceNotes.front() + kWindow; });

  for (const char* signalVectorSize : {"0", "32", "384", "1024"})
  {
    SCOPED_TRACE(testing::Message() << "signal vector size " << signalVectorSize);
    RunAgainAfterXruns(3, [&](std::unique_ptr<JackTestClient>& client) {
      {
        JackStartGuard guard;
        client = std::make_unique<JackTestClient>(mServer->Name());
      }
      ASSERT_TRUE(client->Ok());
      auto program = MakeProgram(std::string("jack-sigvs-") + signalVectorSize);
      StartOnJack(*program, *client, signalVectorSize);
      client->Send({OnInputChannel(0xC0), kProgram});
      client->Send({OnInputChannel(0xB0), kLearnedSynth, 127});
      client->Send({OnInputChannel(0xB0), kLearnedPlay, 127});
      ASSERT_TRUE(WaitUntil([&] { return !NoteOns(client->Received()).empty(); }))
        << program->Process().Log() << "\nreceived " << client->Received().size() << " audio " << client->AudioFrames()
        << " midi_out connections " << client->Connections(client->Port("midi_out")).size();
      const uint64_t firstNote = NoteOns(client->Received()).front().mFrame;
      ASSERT_TRUE(WaitUntil([&] { return client->FrameTime() > firstNote + kWindow + 4 * kPeriod; }));
      const std::vector<JackTestClient::MidiEvent> notes = NoteOns(client->Received());
      const long played = std::count_if(notes.begin(), notes.end(),
                                        [&](const JackTestClient::MidiEvent& note) { return note.mFrame < firstNote + kWindow; });
      // The port delivers at cycle starts: a note near the window's end may fall either side.
      EXPECT_NEAR(played, expected, 1) << program->Process().Log();
      EXPECT_EQ(program->CloseAndWait(), 0) << program->Process().Log();
    });
  }
}
