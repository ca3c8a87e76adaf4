/*
 * Defines the audio-thread scenarios and runs one of them. Each scenario pairs a set-up, called
 * once after the host starts, with a per-block function that queues MIDI, sets parameters, changes
 * programs or moves the transport before each process call. RunAudioScenario writes the scenario's
 * settings file, opens the effect, and removes the file again. It then runs the set-up outside the
 * probe and measures every block's host work and processing together. BankWithOneStoredProgram
 * rebuilds a bank chunk so that only its first program stays stored.
 */
#include "AudioScenarios.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "RealtimeHost.h"
#include "engine/ParamIds.h"

namespace {

constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kNoteOff = 0x80;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kProgramChange = 0xC0;
constexpr uint8_t kPolyAftertouch = 0xA0;
constexpr uint8_t kPitchBend = 0xE0;
constexpr int kNumPrograms = 64;
constexpr int kAcidLine = 0; // the factory bank's first program

// A small generator of the same numbers on every run.
uint32_t Mix(uint32_t x)
{
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Normalized(uint32_t x)
{
  // Maps the hash onto 0.0000..1.0000 in steps of 0.0001; a remainder of 10000 gives exactly 1.0.
  return static_cast<float>(Mix(x) % 10001u) / 10000.0f;
}

// ---- Set-ups. ----

// The factory's first program, the synthesizer sounding, steps at "1/16", started by a note.
void PlayAcidLine(RealtimeHost& host)
{
  host.Dispatch(kEffSetProgram, 0, kAcidLine);
  host.SetParameter(kSynthOnOff, 1.0f);
  host.SetParameter(kDivision, 15.0f / 19.0f);
  host.SetParameter(kNoteToPlay, 1.0f);
  // Note 48 at velocity 100 on the first frame starts the sequence playing.
  host.QueueMidi(0, kNoteOn, 48, 100);
}

void FollowPlayingHost(RealtimeHost& host)
{
  PlayAcidLine(host);
  // Sync is on and the transport plays a cycle from 4.0 to 12.0, so the plug-in follows the host's
  // position.
  host.SetParameter(kSync, 1.0f);
  host.Transport().mPlaying = true;
  host.Transport().mCycleActive = true;
  host.Transport().mCycleStart = 4.0;
  host.Transport().mCycleEnd = 12.0;
}

void StoreOnlyFirstProgram(RealtimeHost& host)
{
  void* data = nullptr;
  // The plug-in owns the returned chunk pointer, so its bytes are copied at once.
  const VstIntPtr size = host.Dispatch(kEffGetChunk, kVstChunkBank, 0, &data);
  std::vector<uint8_t> bank;
  if (size > 0 && data)
    bank.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  std::vector<uint8_t> sparse = BankWithOneStoredProgram(bank);
  // If the bank cannot be parsed, it is left as it is and the scenario still plays.
  if (!sparse.empty())
    host.Dispatch(kEffSetChunk, kVstChunkBank, static_cast<VstIntPtr>(sparse.size()), sparse.data());
  PlayAcidLine(host);
}

// ---- Each block. ----

void Nothing(RealtimeHost& /*host*/, long /*block*/) {}

void AutomateEveryParameter(RealtimeHost& host, long block)
{
  for (int param = 0; param < kNumParams; ++param)
    host.SetParameter(param, Normalized(static_cast<uint32_t>(block * kNumParams + param)));
}

void ChangeProgramsByMidi(RealtimeHost& host, long block)
{
  if (block % 8 == 0)
    host.QueueMidi(static_cast<int>(block % 32), kProgramChange, static_cast<uint8_t>(block / 8 % kNumPrograms), 0);
}

void ChangeProgramsFromHost(RealtimeHost& host, long block)
{
  if (block % 8 == 4)
    host.Dispatch(kEffSetProgram, 0, block / 8 % kNumPrograms);
}

void SelectUnstoredPrograms(RealtimeHost& host, long block)
{
  // Programs 1..63 have never been stored: each is made from the live state when first
  // selected, then selected again once stored.
  if (block % 4 == 0)
    host.QueueMidi(0, kProgramChange, static_cast<uint8_t>(1 + block / 4 % (kNumPrograms - 1)), 0);
}

void SendMidiBursts(RealtimeHost& host, long block)
{
  // More than the plug-in queues for one block: notes, controllers, aftertouch and bends.
  constexpr int kBurst = 3000;
  constexpr uint8_t kKinds[] = {kNoteOn, kNoteOff, kControlChange, kPolyAftertouch, kPitchBend};
  for (int i = 0; i < kBurst; ++i)
  {
    const uint32_t r = Mix(static_cast<uint32_t>(block * kBurst + i));
    // Separate bit ranges of one hash choose the kind, first data byte, frame offset and second
    // data byte.
    const uint8_t kind = kKinds[r % 5];
    // Controllers 120 and up are channel-mode messages: all notes off at once.
    const uint8_t data1 = static_cast<uint8_t>(kind == kControlChange ? (r >> 8) % 120 : (r >> 8) % 128);
    // Offsets of 0..511 fill a default 512-frame block.
    host.QueueMidi(static_cast<int>((r >> 16) % 512), kind, data1, static_cast<uint8_t>((r >> 24) % 128));
  }
}

void PlayLearnedControllers(RealtimeHost& host, long block)
{
  // Controllers 20..25 are the ones kLearnedIni maps, each sent at the frame offset equal to its
  // number.
  for (uint8_t controller = 20; controller <= 25; ++controller)
    host.QueueMidi(static_cast<int>(controller), kControlChange, controller,
                   static_cast<uint8_t>(Mix(static_cast<uint32_t>(block * 8 + controller)) % 128));
  if (block % 3 == 0)
    host.QueueMidi(100, kNoteOn, static_cast<uint8_t>(40 + block % 30), 90);
  // The note-off in the block after a note-on releases the same note; for example, block 3 plays
  // note 43 and block 4 ends it.
  if (block % 3 == 1)
    host.QueueMidi(200, kNoteOff, static_cast<uint8_t>(40 + (block - 1) % 30), 0);
}

void JumpTransport(RealtimeHost& host, long block)
{
  if (block % 16 == 0)
    host.Locate(static_cast<double>(Mix(static_cast<uint32_t>(block)) % 6400) / 100.0);
}

void RampTempo(RealtimeHost& host, long block)
{
  // Rises 0.5 per block from 40 to 339.5, then drops back to 40 at every 600th block.
  host.Transport().mTempo = 40.0 + static_cast<double>(block % 600) * 0.5;
}

// Learned controllers: tempo, play, bank 3, one step's velocity, play mode 2 and the cutoff;
// "MIDI Thru" passes on what they leave.
constexpr const char* kLearnedIni = "[MIDI Global]\n"
                                    "MIDI Thru=true\n"
                                    "[MIDI Control]\n"
                                    "CC20=32\n"
                                    "CC21=2110\n"
                                    "CC22=-2097\n"
                                    "CC23=763\n"
                                    "CC24=2115\n"
                                    "CC25=7\n";

std::string SettingsFile()
{
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::string folder = config && *config ? config : std::string(home ? home : "/tmp") + "/.config";
  return folder + "/MoorvaleZozev/gantrix.ini";
}

void WriteSettings(const std::string& text)
{
  const std::filesystem::path path = SettingsFile();
  std::error_code ignored;
  // Removed first, so a file from an earlier scenario never remains; empty text leaves no file.
  std::filesystem::remove(path, ignored);
  if (text.empty())
    return;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream(path) << text;
}

} // namespace

std::vector<AudioScenario> AllAudioScenarios()
{
  std::vector<AudioScenario> scenarios;
  const auto add = [&](const char* name, void (*setUp)(RealtimeHost&), void (*eachBlock)(RealtimeHost&, long)) {
    AudioScenario scenario;
    scenario.mName = name;
    scenario.mSetUp = setUp;
    scenario.mEachBlock = eachBlock;
    scenarios.push_back(scenario);
    // The pointer is valid only until the next push_back, so each caller uses it at once.
    return &scenarios.back();
  };
  add("steady playback, 96 kHz, double precision", PlayAcidLine, Nothing)->mSampleRate = 96000.0;
  // Applies to the scenario just added on the line above.
  scenarios.back().mDoublePrecision = true;
  add("all 46 parameters automated every block", PlayAcidLine, AutomateEveryParameter);
  add("program changes by MIDI", PlayAcidLine, ChangeProgramsByMidi);
  add("program changes from the host", PlayAcidLine, ChangeProgramsFromHost);
  add("programs never stored selected by MIDI", StoreOnlyFirstProgram, SelectUnstoredPrograms);
  add("MIDI bursts beyond the queue", PlayAcidLine, SendMidiBursts);
  add("learned controllers and MIDI thru", PlayAcidLine, PlayLearnedControllers)->mIniText = kLearnedIni;
  add("transport jumps following the host", FollowPlayingHost, JumpTransport);
  add("tempo ramps following the host", FollowPlayingHost, RampTempo);
  for (const int block : {1, 2, 3, 7, 16, 31, 32, 44, 45, 64, 100, 127, 128, 256, 441, 480, 512, 1000, 1024, 2048,
                          3000, 4096, 8192})
  {
    const std::string name = "steady playback, blocks of " + std::to_string(block);
    AudioScenario* scenario = add("", PlayAcidLine, Nothing);
    scenario->mName = name;
    scenario->mBlockSize = block;
    // Small blocks run for 0.5 s because they need many more calls; for example, size 1 at 44100
    // Hz gives 22051 blocks.
    scenario->mSeconds = block < 16 ? 0.5 : 2.0;
  }
  return scenarios;
}

AudioScenarioResult RunAudioScenario(const AudioScenario& scenario, VstPluginEntryProc entry, ThreadProbe& probe)
{
  AudioScenarioResult result;
  WriteSettings(scenario.mIniText);
  RealtimeHost host;
  result.mOpened = host.Open(entry);
  // The file exists only while the effect opens; a failed open returns mOpened false with no
  // blocks.
  WriteSettings("");
  if (!result.mOpened)
    return result;
  host.Start(scenario.mSampleRate, scenario.mBlockSize);
  if (scenario.mSetUp)
    scenario.mSetUp(host);

  // The one extra block covers the truncated remainder; for example, 2.0 * 44100 / 512 = 172.27
  // gives 173 blocks.
  const long blocks = static_cast<long>(scenario.mSeconds * scenario.mSampleRate / scenario.mBlockSize) + 1;
  // Set-up and opening fall before Begin, so only the per-block work and the process calls are
  // counted.
  probe.Begin();
  for (long block = 0; block < blocks; ++block)
  {
    if (scenario.mEachBlock)
      scenario.mEachBlock(host, block);
    host.ProcessBlock(scenario.mBlockSize, scenario.mDoublePrecision);
  }
  result.mCounts = probe.End();
  result.mBlocks = blocks;
  result.mTimeRequestsOutsideProcess = host.TimeRequestsOutsideProcess();
  return result;
}

std::vector<uint8_t> BankWithOneStoredProgram(const std::vector<uint8_t>& bank)
{
  // The bank chunk: "tffp", the chunk version, then per program its name (int32 length and
  // characters), a flag byte and, when the flag is 1, its state (16757 bytes: version 1200).
  constexpr size_t kHeader = 8;
  constexpr size_t kStateSize = 16757;
  if (bank.size() < kHeader)
    return {};
  // The 8-byte header is copied unchanged.
  std::vector<uint8_t> sparse(bank.begin(), bank.begin() + kHeader);
  size_t pos = kHeader;
  for (int program = 0; program < kNumPrograms; ++program)
  {
    int32_t length = 0;
    if (pos + 4 > bank.size())
      return {};
    std::memcpy(&length, &bank[pos], 4);
    // A negative length, or a name and flag byte running past the end, makes the chunk unreadable.
    if (length < 0 || pos + 4 + static_cast<size_t>(length) + 1 > bank.size())
      return {};
    const size_t nameEnd = pos + 4 + static_cast<size_t>(length);
    const bool stored = bank[nameEnd] == 1;
    const size_t end = nameEnd + 1 + (stored ? kStateSize : 0);
    if (end > bank.size())
      return {};
    if (program == 0)
    {
      // The first program is copied whole, with its state when its flag is 1.
      sparse.insert(sparse.end(), bank.begin() + static_cast<long>(pos), bank.begin() + static_cast<long>(end));
    }
    else
    {
      const char name[] = "empty";
      const int32_t nameLength = 5;
      const uint8_t* lengthBytes = reinterpret_cast<const uint8_t*>(&nameLength);
      // The length is written in the same byte order it was read with memcpy.
      sparse.insert(sparse.end(), lengthBytes, lengthBytes + 4);
      sparse.insert(sparse.end(), name, name + nameLength);
      // A flag byte of 0 marks the program as never stored, so no state follows.
      sparse.push_back(0);
    }
    pos = end;
  }
  // The chunk is accepted only when the walk over 64 programs ends exactly at its last byte.
  return pos == bank.size() ? sparse : std::vector<uint8_t>{};
}
