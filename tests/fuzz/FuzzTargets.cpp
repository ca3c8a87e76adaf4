/*
 * Fuzz entry points feed arbitrary bytes to the readers of one shared plug-in object (state chunk,
 * program file, bank file, host chunk, settings text) and abort on any broken expectation. The
 * plug-in is built once with a small bank, and a baseline of its state, programs and current index
 * is snapshotted. Each entry loads its input. A rejected input must leave the baseline intact; an
 * accepted one must leave values in range and programs that round-trip, and is then undone so the
 * next input meets the same object. PrepareFuzzEnvironment must run first, because it sets the
 * private home before the plug-in exists.
 */
#include "FuzzTargets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Gantrix.h"
#include "engine/PlugFactory.h"
#include "kit/platform/IniFile.h"
#include "support/BankImage.h"

namespace {

// The body loop in Plug() writes this many entries, and that load must consume the whole body, so
// this has to equal the number of programs the bank reader expects.
constexpr int kNumPresets = 64;

// Aborting, unlike a disabled assert, fails in every build type and is the crash the fuzzer and
// the corpus replay report.
void Require(bool condition, const char* what)
{
  if (!condition)
  {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

ByteChunk ChunkOf(const uint8_t* data, size_t size)
{
  ByteChunk chunk;
  chunk.PutBytes(data, static_cast<int>(size));
  return chunk;
}

std::vector<uint8_t> Bytes(const ByteChunk& chunk)
{
  return std::vector<uint8_t>(chunk.GetData(), chunk.GetData() + chunk.Size());
}

std::vector<uint8_t> StateOf(Gantrix& plug)
{
  ByteChunk chunk;
  Require(plug.SerializeState(&chunk), "the state can be written");
  return Bytes(chunk);
}

std::vector<uint8_t> ProgramsOf(Gantrix& plug)
{
  ByteChunk chunk;
  Require(plug.SerializePresets(&chunk), "the programs can be written");
  return Bytes(chunk);
}

// One plug-in object for all inputs; loads that succeed are undone, so that every input
// meets the same object. Its bank holds two stored programs and 62 empty ones, which keeps
// the comparisons of every program cheap.
Gantrix& Plug()
{
  // The static lambda runs once. Each entry is a name, a one-byte initialized flag and, only when
  // the flag is 1, a full state. Entries 0 and 5 hold copies of the default state.
  static Gantrix* plug = [] {
    Gantrix* made = CreatePlug(IPlugInstanceInfo(), "FuzzTargets");
    Require(made != nullptr, "the plug-in object can be made");
    const std::vector<uint8_t> state = StateOf(*made);
    ByteChunk body;
    for (int i = 0; i < kNumPresets; ++i)
    {
      const bool stored = i == 0 || i == 5;
      body.PutStr(stored ? "Stored" : "empty");
      const uint8_t initialized = stored ? 1 : 0;
      body.Put(&initialized);
      if (stored)
        body.PutBytes(state.data(), static_cast<int>(state.size()));
    }
    // Returning exactly body.Size() shows that all 64 entries were read with no bytes left over.
    Require(made->UnserializePresets(&body, 0) == body.Size(), "the small bank loads");
    return made;
  }();
  return *plug;
}

struct Baseline
{
  std::vector<uint8_t> mState;
  std::vector<uint8_t> mPrograms;
  int mCurrent;
};

const Baseline& BaselineOf(Gantrix& plug)
{
  // Taken on the first call only. PrepareFuzzEnvironment makes that call before any input, so the
  // baseline is the untouched small bank.
  static const Baseline baseline{StateOf(plug), ProgramsOf(plug), plug.GetCurrentPresetIdx()};
  return baseline;
}

// Compares byte-for-byte serialisations rather than parameters, so any hidden change to a stored
// program counts as a difference too.
void RequireUnchanged(Gantrix& plug, const Baseline& baseline)
{
  Require(plug.GetCurrentPresetIdx() == baseline.mCurrent, "a rejected input keeps the current program");
  Require(StateOf(plug) == baseline.mState, "a rejected input keeps the live state");
  Require(ProgramsOf(plug) == baseline.mPrograms, "a rejected input keeps every program");
}

void RequireValuesInRange(Gantrix& plug)
{
  for (int i = 0; i < kNumAllParams; ++i)
  {
    const IParam* param = plug.GetParam(i);
    // Checked apart from the range test, because any comparison with NaN is false and would give a
    // misleading message.
    Require(!std::isnan(param->Value()), "no value is not a number");
    Require(param->Value() >= param->GetMin() && param->Value() <= param->GetMax(), "every value is in range");
  }
}

void RequireSound(Gantrix& plug)
{
  RequireValuesInRange(plug);
  // Every stored program reads back completely.
  ByteChunk programs;
  Require(plug.SerializePresets(&programs), "the programs can be written");
  // The read goes through a copy so that programs keeps its original size for the comparison; a
  // full read must consume exactly what was written.
  ByteChunk copy = programs;
  Require(plug.UnserializePresets(&copy, 0) == programs.Size(), "the stored programs read back");
}

// An accepted bank body is laid out exactly as the writer lays it out (an independent walk
// of the same bytes), and the programs hold its names and flags.
void RequireWrittenLayout(Gantrix& plug, const uint8_t* data, size_t size, size_t bodyOffset)
{
  BankImage bank;
  Require(bank.Parse(data, size, bodyOffset), "an accepted bank body is laid out as written");
  for (size_t i = 0; i < bank.mEntries.size(); ++i)
  {
    const BankImageEntry& entry = bank.mEntries[i];
    Require(entry.mName.size() <= IPreset::kMaxNameLength && entry.mName.find('\0') == std::string::npos,
            "an accepted name is one the writer writes");
    // A current program that the bank leaves empty is stored and named when restored.
    const bool renamed = !entry.mInitialized && static_cast<int>(i) == plug.GetCurrentPresetIdx();
    Require(renamed || entry.mName == plug.GetPresetName(static_cast<int>(i)),
            "an accepted name is taken as it stands");
    if (entry.mInitialized)
      Require(entry.StateVersion() >= Gantrix::kOldestStateVersion && entry.StateVersion() <= Gantrix::kStateVersion,
              "an accepted state is of a known version");
  }
}

// Where the body of an accepted chunk-form bank begins: past the chunk header when present.
size_t BodyOffsetAfterChunkHeader(const uint8_t* data, size_t size, size_t offset)
{
  // Stays 0 when fewer than 8 bytes follow the offset, so a short input keeps the offset
  // unchanged. memcpy avoids an unaligned read.
  int32_t magic = 0;
  if (size >= offset + 8)
    std::memcpy(&magic, data + offset, sizeof magic);
  return magic == kIPlugChunkMagic ? offset + 8 : offset;
}

void Restore(Gantrix& plug, const Baseline& baseline)
{
  ByteChunk programs = ChunkOf(baseline.mPrograms.data(), baseline.mPrograms.size());
  // The state is loaded last, so whatever RestorePreset or the program load set in the live
  // parameters is replaced by the baseline state.
  plug.RestorePreset(baseline.mCurrent);
  Require(plug.UnserializePresets(&programs, 0) >= 0, "the baseline programs load");
  ByteChunk state = ChunkOf(baseline.mState.data(), baseline.mState.size());
  Require(plug.UnserializeState(&state, 0) > 0, "the baseline state loads");
}

} // namespace

void PrepareFuzzEnvironment()
{
  // The plug-in's settings go to a home of the run's own, removed when the run ends.
  static std::string folder = (std::filesystem::temp_directory_path() / "gantrix-fuzz-XXXXXX").string();
  if (!mkdtemp(folder.data()))
    std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  setenv("HOME", folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
  // Builds the plug-in and its baseline now, after HOME is redirected, so its settings land in the
  // run's folder.
  BaselineOf(Plug());
}

int FuzzStateChunk(const uint8_t* data, size_t size)
{
  Gantrix& plug = Plug();
  const Baseline& baseline = BaselineOf(plug);
  ByteChunk chunk = ChunkOf(data, size);
  // ParseState only checks; it runs first because the read changes the live state. Both must
  // report the same length or the same failure.
  const int checked = plug.ParseState(&chunk, 0);
  const int read = plug.UnserializeState(&chunk, 0);
  Require(checked == read, "the check and the read agree");
  if (read < 0)
  {
    Require(StateOf(plug) == baseline.mState, "a rejected chunk keeps the live state");
    return 0;
  }
  Require(read <= static_cast<int>(size), "the read stays inside the chunk");
  RequireValuesInRange(plug);
  // What was read is written and read again without change.
  const std::vector<uint8_t> written = StateOf(plug);
  ByteChunk again = ChunkOf(written.data(), written.size());
  // A second read of the plug-in's own output must consume it whole and reproduce identical bytes.
  Require(plug.UnserializeState(&again, 0) == static_cast<int>(written.size()), "a written chunk reads back");
  Require(StateOf(plug) == written, "a written chunk reads back exactly");
  ByteChunk state = ChunkOf(baseline.mState.data(), baseline.mState.size());
  // Puts back only the live state; a state chunk is not expected to touch the stored programs.
  plug.UnserializeState(&state, 0);
  return 0;
}

int FuzzProgramFile(const uint8_t* data, size_t size)
{
  Gantrix& plug = Plug();
  const Baseline& baseline = BaselineOf(plug);
  ByteChunk file = ChunkOf(data, size);
  if (!plug.LoadProgramFromImage(&file))
  {
    RequireUnchanged(plug, baseline);
    return 0;
  }
  // A program file replaces the current program's contents, not which program is current.
  Require(plug.GetCurrentPresetIdx() == baseline.mCurrent, "a program file keeps the current index");
  RequireSound(plug);
  Restore(plug, baseline);
  return 0;
}

int FuzzBankFile(const uint8_t* data, size_t size)
{
  Gantrix& plug = Plug();
  const Baseline& baseline = BaselineOf(plug);
  ByteChunk file = ChunkOf(data, size);
  if (!plug.LoadBankFromImage(&file))
  {
    RequireUnchanged(plug, baseline);
    return 0;
  }
  RequireSound(plug);
  // Bytes 8..11 equal to "FBCh" mark the chunk form of a bank file. Its body starts at offset 160,
  // possibly behind a chunk header.
  if (size >= 12 && std::memcmp(data + 8, "FBCh", 4) == 0)
    RequireWrittenLayout(plug, data, size, BodyOffsetAfterChunkHeader(data, size, 160));
  Restore(plug, baseline);
  return 0;
}

int FuzzHostChunk(const uint8_t* data, size_t size)
{
  Gantrix& plug = Plug();
  const Baseline& baseline = BaselineOf(plug);
  // The same bytes are tried as a bank and then as a program. Both the rejected path and the
  // restored accepted path return to the baseline, so the second pass starts from it too.
  for (const bool bank : {true, false})
  {
    ByteChunk chunk = ChunkOf(data, size);
    if (!plug.UnserializeHostChunk(&chunk, bank))
    {
      RequireUnchanged(plug, baseline);
      continue;
    }
    Require(plug.GetCurrentPresetIdx() == baseline.mCurrent, "a host chunk keeps the current index");
    RequireSound(plug);
    const size_t bodyOffset = BodyOffsetAfterChunkHeader(data, size, 0);
    // A nonzero offset means the chunk header was found at byte 0, the only case in which the
    // layout walk applies.
    if (bank && bodyOffset > 0)
      RequireWrittenLayout(plug, data, size, bodyOffset);
    Restore(plug, baseline);
  }
  return 0;
}

std::vector<uint8_t> ValidBankFile()
{
  ByteChunk file;
  // Seeds for the bank mutator, written from the small two-program bank.
  Require(Plug().MakeBankFile(&file), "the bank file can be written");
  return Bytes(file);
}

std::vector<uint8_t> ValidHostBankChunk()
{
  ByteChunk chunk;
  Require(Plug().SerializeHostChunk(&chunk, true), "the bank chunk can be written");
  return Bytes(chunk);
}

int FuzzIniFile(const uint8_t* data, size_t size)
{
  // Raw bytes, possibly including NULs, are parsed as text.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const IniDocument document(text);

  // The text a document writes reads back to the same document.
  const std::string written = document.Text();
  // Only the rewritten text must be stable: the first Text() may normalise the input, but writing
  // that text again must not change it.
  Require(IniDocument(written).Text() == written, "a written ini text reads back the same");

  // A write changes its key and nothing else the plug-in reads.
  const char* const keys[][2] = {{"Startup Bank", "File"},
                                 {"Global", "Path to Program Files"},
                                 {"MIDI Global", "MIDI Thru"},
                                 {"MIDI Global", "Ignore Program Change"},
                                 {"MIDI Control", "CC7"},
                                 {"audio", "Driver"}};
  IniDocument changed = document;
  // Lower-case names here and mixed case in Get check that sections and keys are matched
  // regardless of case.
  Require(changed.Set("midi global", "midi thru", "value written"), "a plain value can be stored");
  Require(changed.Get("MIDI Global", "MIDI Thru", "") == "value written", "a written value reads back");
  for (const auto& key : keys)
    if (std::string_view(key[1]) != "MIDI Thru")
      Require(changed.Find(key[0], key[1]) == document.Find(key[0], key[1]), "other keys keep their values");
  // The other keys of the replaced section are expected to disappear; the check that follows shows
  // a different section is unaffected.
  Require(changed.ReplaceSection("MIDI Control", {{"CC1", "-2094"}}), "a section can be replaced");
  Require(changed.Get("MIDI Control", "CC1", "") == "-2094", "a replaced section reads back");
  Require(changed.Find("Startup Bank", "File") == document.Find("Startup Bank", "File"), "other sections stay");

  // The plug-in reads the file as its settings.
  Gantrix& plug = Plug();
  const std::string path = plug.GetIniPath();
  {
    // The inner scope closes the stream, so the file is complete on disk before ReadIniFile opens
    // it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Require(out.good(), "the ini file can be written");
  }
  // Nothing is checked afterwards; only a fault during reading shows up here.
  plug.ReadIniFile();
  return 0;
}
