// Program files (fxp) and bank files (fxb): exact bytes, the readers' checks, parameter
// form, and loads that change nothing when the file is damaged.

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cmath>
#include <limits>

#include "StateTestSupport.h"
#include "support/BankImage.h"

namespace {

// A program file is a 60-byte header, the 8-byte chunk header and the 16757-byte state: 60 + 8 +
// 16757 = 16825.
constexpr size_t kProgramFileSize = 16825;
// A 160-byte bank header, the 8-byte chunk header, then 64 entries of name length 4, "Init" 4, one
// flag byte and 16757 state bytes: 168 + 64 × 16766 = 1073192.
constexpr size_t kInitBankFileSize = 1073192;

std::string PathIn(const std::string& folder, const char* name)
{
  return folder + "/" + name;
}

// The save must succeed; the file's bytes are returned for checks at fixed offsets.
std::vector<uint8_t> SavedProgram(Gantrix& plug, const std::string& path)
{
  EXPECT_TRUE(plug.SaveProgramAsFXP(WDL_String(path.c_str())));
  return ReadFileBytes(path);
}

std::vector<uint8_t> SavedBank(Gantrix& plug, const std::string& path)
{
  EXPECT_TRUE(plug.SaveBankAsFXB(WDL_String(path.c_str())));
  return ReadFileBytes(path);
}

// A parameter-form program record (also the body of a parameter-form program file).
ByteBuilder ParameterRecord(const std::string& name, const std::vector<float>& values, int32_t numParams = 46)
{
  ByteBuilder record;
  // The byteSize field counts 52 plus 4 per value, 236 for the usual 46 values.
  record.Code("CcnK").BigEndian(52 + 4 * static_cast<int32_t>(values.size())).Code("FxCk").BigEndian(1).Code("mvGX");
  // The parameter count is separate from the values so a record can claim a count the plug-in does
  // not have.
  record.BigEndian(10200).BigEndian(numParams).Text(name, 28);
  for (const float value : values)
    record.BigEndianFloat(value);
  return record;
}

// A chunk-form program file around a chunk, as another program could have written it.
std::vector<uint8_t> ChunkProgramFile(const std::string& name, const std::vector<uint8_t>& chunk)
{
  ByteBuilder file;
  // The size field is the chunk's length plus 60, and the chunk starts at offset 60, after the
  // name field and the chunk size.
  file.Code("CcnK").BigEndian(static_cast<int32_t>(chunk.size() + 60)).Code("FPCh").BigEndian(1).Code("mvGX");
  file.BigEndian(10200).BigEndian(46).Text(name, 28);
  file.BigEndian(static_cast<int32_t>(chunk.size())).Append(chunk);
  return file.mBytes;
}

ByteBuilder ParameterBankHeader(int32_t numPrograms, int32_t currentProgram)
{
  ByteBuilder header;
  // The bank's byteSize is left at 0, and eight 32-bit fields plus 124 zero bytes make a 156-byte
  // header, so records start at offset 156.
  header.Code("CcnK").BigEndian(0).Code("FxBk").BigEndian(2).Code("mvGX").BigEndian(10200);
  header.BigEndian(numPrograms).BigEndian(currentProgram).Zeros(124);
  return header;
}

bool LoadProgram(Gantrix& plug, const std::string& path, const std::vector<uint8_t>& bytes)
{
  // The bytes go to disk first because the loaders only take a path.
  WriteFileBytes(path, bytes);
  return plug.LoadProgramFromFXP(WDL_String(path.c_str()));
}

bool LoadBank(Gantrix& plug, const std::string& path, const std::vector<uint8_t>& bytes)
{
  WriteFileBytes(path, bytes);
  return plug.LoadBankFromFXB(WDL_String(path.c_str()));
}

} // namespace

TEST(ProgramFiles, AProgramFileIsTheHeaderThenTheChunk)
{
  const std::string folder = TestFolder("fxp-bytes");
  PlugPtr plug = MakeTestPlug();
  // The 41-character name must be cut to 27 characters plus a terminating NUL to fit the 28-byte
  // name field.
  plug->ModifyCurrentPreset("A name of forty characters, much too long");
  const std::vector<uint8_t> file = SavedProgram(*plug, PathIn(folder, "p.fxp"));
  ASSERT_EQ(file.size(), kProgramFileSize);
  EXPECT_EQ(FourChars(file, 0), "CcnK");
  // byteSize here equals the whole file size, 16825.
  EXPECT_EQ(BigEndianAt(file, 4), 16825);
  EXPECT_EQ(FourChars(file, 8), "FPCh");
  EXPECT_EQ(BigEndianAt(file, 12), 1);
  EXPECT_EQ(FourChars(file, 16), "mvGX");
  EXPECT_EQ(BigEndianAt(file, 20), 10200);
  EXPECT_EQ(BigEndianAt(file, 24), 46);
  EXPECT_EQ(std::string(file.begin() + 28, file.begin() + 56), std::string("A name of forty characters,") + '\0');
  // The chunk size, 16765, is the 8-byte chunk header plus the 16757-byte state.
  EXPECT_EQ(BigEndianAt(file, 56), 16765);
  EXPECT_EQ(LittleAt<int32_t>(file, 60), 0x70666674);
  EXPECT_EQ(LittleAt<int32_t>(file, 64), 0x00010000);
  // Everything after the chunk header is exactly the current program's state.
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 68, file.end()), StateOf(*plug));
}

TEST(ProgramFiles, ABankOfInitProgramsHasItsExactSize)
{
  const std::string folder = TestFolder("fxb-bytes");
  PlugPtr plug = MakeTestPlug();
  // Every one of the 64 programs is reset to "Init" so that each entry has the same length and the
  // total is exact.
  for (int i = 0; i < 64; ++i)
  {
    plug->ChangeProgram(i);
    plug->InitializeProgram();
  }
  plug->ChangeProgram(17);
  const std::vector<uint8_t> file = SavedBank(*plug, PathIn(folder, "b.fxb"));
  ASSERT_EQ(file.size(), kInitBankFileSize);
  ExpectChunkBankHeaders(file, 10200, 17);
  // The first entry: name length 4, "Init", initialised, then its state.
  EXPECT_EQ(LittleAt<int32_t>(file, 168), 4);
  EXPECT_EQ(FourChars(file, 172), "Init");
  EXPECT_EQ(file[176], 1);
  // The state of the first entry opens with the little-endian value 1200.
  EXPECT_EQ(LittleAt<int32_t>(file, 177), 1200);
}

TEST(ProgramFiles, SavedFilesLoadBackExactly)
{
  const std::string folder = TestFolder("round-trip");
  PlugPtr source = MakeTestPlug();
  source->ChangeProgram(6);
  source->GetParam(kStepOctave + 40)->Set(-3.0);
  source->ModifyCurrentPreset("Round Trip");
  const std::string bankPath = PathIn(folder, "all.fxb");
  SavedBank(*source, bankPath);
  const std::string programPath = PathIn(folder, "one.fxp");
  SavedProgram(*source, programPath);

  PlugPtr target = MakeTestPlug();
  target->ChangeProgram(6);
  // Target and source both have program 6 current, so the bank load must reproduce the source's
  // whole snapshot.
  ASSERT_TRUE(target->LoadBankFromFXB(WDL_String(bankPath.c_str())));
  EXPECT_EQ(Snapshot(*target), Snapshot(*source));

  PlugPtr other = MakeTestPlug();
  other->ChangeProgram(2);
  // A program file fills the current program 2, name included, without changing the index.
  ASSERT_TRUE(other->LoadProgramFromFXP(WDL_String(programPath.c_str())));
  EXPECT_EQ(StateOf(*other), StateOf(*source));
  EXPECT_STREQ(other->GetPresetName(2), "Round Trip");
  EXPECT_EQ(other->GetCurrentPresetIdx(), 2);
}

TEST(ProgramFiles, ReadersRejectOtherFilesAndAcceptOtherVersions)
{
  const std::string folder = TestFolder("reader-table");
  PlugPtr plug = MakeTestPlug();
  const std::vector<uint8_t> program = SavedProgram(*plug, PathIn(folder, "good.fxp"));
  const std::vector<uint8_t> bank = SavedBank(*plug, PathIn(folder, "good.fxb"));

  struct Case
  {
    const char* mWhat;
    bool mBank;
    size_t mOffset; // where the change goes
    std::vector<uint8_t> mBytes;
    bool mAccepted;
  };
  // Each patch is copied over the saved file at its offset: 0 the outer tag, 8 the kind, 12 the
  // format version, 16 the plug-in identifier, 20 the plug-in version, 24 the parameter count.
  const std::vector<uint8_t> otherId = {'x', 'x', 'G', 'X'};
  const std::vector<uint8_t> version2 = {0, 0, 0, 2};
  const std::vector<uint8_t> otherVersion = {0, 0, 0x27, 0x10}; // 10000
  const std::vector<uint8_t> numParams = {0, 0, 0, 99};
  const Case cases[] = {
    {"program: other plug-in identifier", false, 16, otherId, false},
    {"program: fxpVersion 2", false, 12, version2, false},
    {"program: bank magic", false, 8, {'F', 'x', 'B', 'k'}, false},
    {"program: not CcnK", false, 0, {'C', 'c', 'n', 'X'}, false},
    {"program: other plug-in version", false, 20, otherVersion, true},
    {"program: other parameter count", false, 24, numParams, true},
    {"bank: other plug-in identifier", true, 16, otherId, false},
    {"bank: program magic", true, 8, {'F', 'P', 'C', 'h'}, false},
    {"bank: other plug-in version", true, 20, otherVersion, true},
    {"bank: other bank version", true, 12, {0, 0, 0, 1}, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mWhat);
    std::vector<uint8_t> bytes = c.mBank ? bank : program;
    // The patch overwrites bytes in place, so the file keeps its length.
    std::copy(c.mBytes.begin(), c.mBytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.mOffset));
    plug->GetParam(kTempo)->Set(55.0); // a live edit a rejected load must not touch
    const PlugSnapshot before = Snapshot(*plug);
    const std::string path = PathIn(folder, c.mBank ? "case.fxb" : "case.fxp");
    const bool loaded = c.mBank ? LoadBank(*plug, path, bytes) : LoadProgram(*plug, path, bytes);
    EXPECT_EQ(loaded, c.mAccepted);
    if (!c.mAccepted)
      EXPECT_EQ(Snapshot(*plug), before);
    else
      EXPECT_NE(plug->GetParam(kTempo)->Value(), 55.0);
  }
}

TEST(ProgramFiles, ShortTruncatedOrCorruptFilesChangeNothing)
{
  const std::string folder = TestFolder("damaged");
  PlugPtr plug = MakeTestPlug();
  const std::vector<uint8_t> program = SavedProgram(*plug, PathIn(folder, "good.fxp"));
  const std::vector<uint8_t> bank = SavedBank(*plug, PathIn(folder, "good.fxb"));
  std::vector<uint8_t> bankNotANumber = bank;
  // A step value of the last program, whose state ends the file.
  SetLittleAt(bankNotANumber, bank.size() - 16757 + 372 + 8 * 100, std::numeric_limits<double>::quiet_NaN());

  // The program file is cut inside the header (20), right after the 60-byte header, inside the
  // state, by its last byte, and to nothing.
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> programs = {
    {"20 bytes", std::vector<uint8_t>(program.begin(), program.begin() + 20)},
    {"header only", std::vector<uint8_t>(program.begin(), program.begin() + 60)},
    {"state cut short", std::vector<uint8_t>(program.begin(), program.end() - 100)},
    {"last byte missing", std::vector<uint8_t>(program.begin(), program.end() - 1)},
    {"empty", {}},
  };
  // 160 bytes reach the chunk size but no body, and 5000 bytes stop inside the first program.
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> banks = {
    {"20 bytes", std::vector<uint8_t>(bank.begin(), bank.begin() + 20)},
    {"header only", std::vector<uint8_t>(bank.begin(), bank.begin() + 160)},
    {"body cut inside the last program", std::vector<uint8_t>(bank.begin(), bank.end() - 1)},
    {"body cut inside the first program", std::vector<uint8_t>(bank.begin(), bank.begin() + 5000)},
    {"a value that is not a number", bankNotANumber},
  };
  plug->ChangeProgram(12);
  // A live edit on program 12 that every refused load must leave in place.
  plug->GetParam(kStepGate + 100)->Set(0.25);
  for (const auto& [what, bytes] : programs)
  {
    SCOPED_TRACE(std::string("program file: ") + what);
    const PlugSnapshot before = Snapshot(*plug);
    EXPECT_FALSE(LoadProgram(*plug, PathIn(folder, "bad.fxp"), bytes));
    EXPECT_EQ(Snapshot(*plug), before);
  }
  for (const auto& [what, bytes] : banks)
  {
    SCOPED_TRACE(std::string("bank file: ") + what);
    const PlugSnapshot before = Snapshot(*plug);
    EXPECT_FALSE(LoadBank(*plug, PathIn(folder, "bad.fxb"), bytes));
    EXPECT_EQ(Snapshot(*plug), before);
  }
}

// A chunk bank records index 5 at offset 28, yet loading it must keep the target on program 12,
// which then gets the tempo 141 stored there.
TEST(ProgramFiles, AChunkBankKeepsTheCurrentProgramIndex)
{
  const std::string folder = TestFolder("current");
  PlugPtr source = MakeTestPlug();
  source->ChangeProgram(12);
  source->GetParam(kTempo)->Set(141.0);
  source->ChangeProgram(5);
  const std::string path = PathIn(folder, "b.fxb");
  EXPECT_EQ(BigEndianAt(SavedBank(*source, path), 28), 5);

  PlugPtr target = MakeTestPlug();
  target->ChangeProgram(12);
  ASSERT_TRUE(target->LoadBankFromFXB(WDL_String(path.c_str())));
  EXPECT_EQ(target->GetCurrentPresetIdx(), 12);
  EXPECT_EQ(target->GetParam(kTempo)->Value(), 141.0);
}

TEST(ProgramFiles, AProgramChunkWithoutTheChunkHeaderLoads)
{
  const std::string folder = TestFolder("no-header");
  PlugPtr source = MakeTestPlug();
  source->ChangeProgram(3);
  const std::vector<uint8_t> state = StateOf(*source);

  PlugPtr target = MakeTestPlug();
  // The chunk is the bare state without the 8-byte chunk header, and the name comes from the file
  // header's field.
  ASSERT_TRUE(LoadProgram(*target, PathIn(folder, "bare.fxp"), ChunkProgramFile("Bare", state)));
  EXPECT_EQ(StateOf(*target), state);
  EXPECT_STREQ(target->GetPresetName(0), "Bare");
}

TEST(ProgramFiles, ParameterFormProgramClampsValuesAndKeepsTheSteps)
{
  const std::string folder = TestFolder("fxck");
  PlugPtr plug = MakeTestPlug();
  // Step parameters are not among the 46 that a parameter record carries, so this one must keep
  // its value.
  const double stepValue = plug->GetParam(kStepPitch + 1)->Value();
  std::vector<float> values(46, 0.5f);
  values[kTempo] = 2.0f;          // above 1: the maximum
  values[kSwing] = -1.0f;         // below 0: the minimum
  values[kMidiChannel] = 0.0f;
  ByteBuilder file = ParameterRecord("Params", values);
  ASSERT_TRUE(LoadProgram(*plug, PathIn(folder, "p.fxp"), file.mBytes));
  // The normalised 2.0 is clamped to 1, the tempo's maximum of 960, and -1.0 becomes swing's
  // minimum of 25.
  EXPECT_EQ(plug->GetParam(kTempo)->Value(), 960.0);
  EXPECT_EQ(plug->GetParam(kSwing)->Value(), 25.0);
  EXPECT_EQ(plug->GetParam(kMidiChannel)->Value(), 1.0);
  EXPECT_EQ(plug->GetParam(kStepPitch + 1)->Value(), stepValue);
  EXPECT_STREQ(plug->GetPresetName(0), "Params");

  // An incomplete block or a value that is not a number: rejected whole.
  std::vector<uint8_t> incomplete = file.mBytes;
  // Cutting 2 bytes leaves the last float incomplete.
  incomplete.resize(incomplete.size() - 2);
  values[kTempo] = std::numeric_limits<float>::quiet_NaN();
  for (const std::vector<uint8_t>& bytes : {incomplete, ParameterRecord("Params", values).mBytes})
  {
    const PlugSnapshot before = Snapshot(*plug);
    // An incomplete or NaN record is refused whole, and nothing of the program changes.
    EXPECT_FALSE(LoadProgram(*plug, PathIn(folder, "p.fxp"), bytes));
    EXPECT_EQ(Snapshot(*plug), before);
  }
}

TEST(ProgramFiles, ParameterFormBankReplacesOnlyItsPrograms)
{
  const std::string folder = TestFolder("fxbk");
  PlugPtr plug = MakeTestPlug();
  const std::string untouchedName = plug->GetPresetName(3);
  plug->ChangeProgram(3);
  const std::vector<uint8_t> untouched = StateOf(*plug);
  plug->ChangeProgram(1);
  const double programOneStep = plug->GetParam(kStepVelocity + 2)->Value();

  // Three records with program 1 current; programs from 3 up are not in the file.
  ByteBuilder bank = ParameterBankHeader(3, 1);
  for (int i = 0; i < 3; ++i)
  {
    std::vector<float> values(46, 0.0f);
    // For i = 1 the normalised 1/959 becomes tempo 2, which current program 1 shows below.
    values[kTempo] = static_cast<float>(i) / 959.0f; // tempo 1, 2, 3
    bank.Append(ParameterRecord("Record " + std::to_string(i), values).mBytes);
  }
  ASSERT_TRUE(LoadBank(*plug, PathIn(folder, "b.fxb"), bank.mBytes));
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 1);
  EXPECT_STREQ(plug->GetPresetName(0), "Record 0");
  EXPECT_STREQ(plug->GetPresetName(2), "Record 2");
  EXPECT_NEAR(plug->GetParam(kTempo)->Value(), 2.0, 1e-9);
  // The records carry no step values, so program 1 keeps its steps.
  EXPECT_EQ(plug->GetParam(kStepVelocity + 2)->Value(), programOneStep); // the steps stay
  EXPECT_EQ(plug->GetPresetName(3), untouchedName);
  plug->ChangeProgram(3);
  // Program 3 had no record, so its state and name must stay as they were.
  EXPECT_EQ(StateOf(*plug), untouched);

  // A bad record anywhere: no program changes.
  ByteBuilder broken = ParameterBankHeader(3, 0);
  broken.Append(ParameterRecord("Good", std::vector<float>(46, 0.2f)).mBytes);
  // The middle record holds only 45 values; the good first record must not be applied either.
  broken.Append(ParameterRecord("Bad count", std::vector<float>(45, 0.2f), 45).mBytes);
  broken.Append(ParameterRecord("Good", std::vector<float>(46, 0.2f)).mBytes);
  const PlugSnapshot before = Snapshot(*plug);
  EXPECT_FALSE(LoadBank(*plug, PathIn(folder, "b.fxb"), broken.mBytes));
  EXPECT_EQ(Snapshot(*plug), before);
}

TEST(ProgramFiles, ParameterFormBankAppliesAtMostSixtyFourRecords)
{
  const std::string folder = TestFolder("fxbk-65");
  PlugPtr plug = MakeTestPlug();
  // The header claims 65 programs but only 64 complete records follow.
  ByteBuilder bank = ParameterBankHeader(65, 0);
  for (int i = 0; i < 64; ++i)
    bank.Append(ParameterRecord("R" + std::to_string(i), std::vector<float>(46, 0.1f)).mBytes);
  bank.Code("CcnK"); // the 65th record, cut short, has no program to go to
  // The load succeeds with 64 records applied; the 65th has no program slot and is not read.
  ASSERT_TRUE(LoadBank(*plug, PathIn(folder, "b.fxb"), bank.mBytes));
  EXPECT_STREQ(plug->GetPresetName(63), "R63");
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 0);
}

TEST(ProgramFiles, AFailedSaveLeavesTheOldFileUntouched)
{
  const std::string folder = TestFolder("failed-save");
  PlugPtr plug = MakeTestPlug();
  const std::string path = PathIn(folder, "keep.fxb");
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  WriteFileBytes(path, old);

  // A disk that fills up: the file size limit makes the write itself fail.
  struct sigaction ignore{};
  struct sigaction previous{};
  ignore.sa_handler = SIG_IGN;
  // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
  // process.
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // A 4096-byte soft limit is below both file sizes, 16825 and 1073192, so each save must fail
  // during the write.
  const rlimit small{4096, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  const bool savedBank = plug->SaveBankAsFXB(WDL_String(path.c_str()));
  const bool savedProgram = plug->SaveProgramAsFXP(WDL_String(path.c_str()));
  // The limit and the signal handler are restored before any assertion, so a failed check cannot
  // leave them in force.
  setrlimit(RLIMIT_FSIZE, &limit);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_FALSE(savedBank);
  EXPECT_FALSE(savedProgram);
  // The old three bytes must still be there and be the folder's only entry.
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
    << "no temporary file is left behind";
  // A save into a folder that does not exist fails, and so does one to an empty path.
  EXPECT_FALSE(plug->SaveBankAsFXB(WDL_String((folder + "/missing/b.fxb").c_str())));
  EXPECT_FALSE(plug->SaveBankAsFXB(WDL_String("")));
}

TEST(ProgramFiles, SavingThroughALinkKeepsTheLinkAndThePermissions)
{
  const std::string folder = TestFolder("link");
  PlugPtr plug = MakeTestPlug();
  const std::string real = PathIn(folder, "real.fxp");
  const std::string link = PathIn(folder, "link.fxp");
  WriteFileText(real, "old");
  chmod(real.c_str(), 0640);
  std::filesystem::create_symlink(real, link);
  // Saving through the link must write into the file it points to and leave the link a link.
  ASSERT_TRUE(plug->SaveProgramAsFXP(WDL_String(link.c_str())));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(real).size(), kProgramFileSize);
  struct stat info{};
  stat(real.c_str(), &info);
  // The saved file keeps the 0640 permission bits it had before.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ProgramFiles, ABankFileWithOneFieldDamagedIsRefusedOrTakenIntact)
{
  const std::string folder = TestFolder("damaged-fields");
  PlugPtr plug = MakeTestPlug();
  plug->ChangeProgram(12);
  constexpr size_t kBodyOffset = 160 + 8; // file header, chunk size, chunk header
  BankImage bank;
  ASSERT_TRUE(bank.Parse(SavedBank(*plug, PathIn(folder, "factory.fxb")), kBodyOffset));
  // Three stored programs (the first, the current and the last) keep the file small; its
  // size fields still count the whole bank, which no reader relies on.
  for (size_t i = 0; i < bank.mEntries.size(); ++i)
    if (i != 0 && i != 12 && i != 63)
    {
      // Uninitialised entries with no state shrink the file; only entries 0, 12 and 63 keep
      // theirs.
      bank.mEntries[i].mInitialized = 0;
      bank.mEntries[i].mState.clear();
    }
  const std::vector<uint8_t> file = bank.Bytes();
  // The trimmed bank is loaded once so that every damaged copy is compared against this snapshot.
  ASSERT_TRUE(LoadBank(*plug, PathIn(folder, "good.fxb"), file));
  const PlugSnapshot reference = Snapshot(*plug);

  std::vector<BankDamage> damages = DamagedBodies(bank, {0, 1, 63}, {0, 63});
  auto bigEndian = [](const char* what, size_t at, int32_t value) {
    ByteBuilder field;
    field.BigEndian(value);
    return BankDamage::Write(what, at, field.mBytes, true);
  };
  // Fields no reader of bank files relies on.
  damages.push_back(bigEndian("byteSize", 4, 12345));
  damages.push_back(bigEndian("numPgms", 24, 3));
  damages.push_back(bigEndian("currentPgm", 28, 40));
  damages.push_back(bigEndian("chunkSize", 156, 99));
  // Damages marked true must load and give the reference content again; the others must be refused
  // with nothing changed.
  damages.push_back(BankDamage::WriteInt32("chunk header: version 0", 164, 0, true));
  // Erasing the 8 bytes at 160 leaves a body without its chunk header, which is still accepted.
  damages.push_back(BankDamage::Erase("chunk header: missing", 160, 8, true));
  // XOR with 0x40 changes one bit of the chunk header's first byte, and that is enough to refuse
  // the file.
  damages.push_back(BankDamage::Write("chunk header: magic", 160, {static_cast<uint8_t>(file[160] ^ 0x40)}));

  const std::string path = PathIn(folder, "case.fxb");
  for (const BankDamage& damage : damages)
  {
    SCOPED_TRACE(damage.mWhat);
    // Either way the snapshot must equal the reference: an accepted load brings back the same
    // content, and a refused one changes nothing.
    EXPECT_EQ(LoadBank(*plug, path, damage.Apply(file)), damage.mMeaningless);
    EXPECT_TRUE(Snapshot(*plug) == reference);
  }
}

TEST(ProgramFiles, AProgramFileTakesAHostsProgramChunkButNothingElseAfterTheState)
{
  const std::string folder = TestFolder("fxp-tail");
  PlugPtr source = MakeTestPlug();
  source->ChangeProgram(5);
  source->ModifyCurrentPreset("From a host");
  ByteChunk hostChunk;
  ASSERT_TRUE(source->SerializeHostChunk(&hostChunk, false));
  const std::vector<uint8_t> chunk = Bytes(hostChunk);
  std::vector<uint8_t> extraByte = chunk;
  extraByte.push_back(0);
  std::vector<uint8_t> unknownVersion = chunk;
  // Offset 8 of the chunk is the state's leading value, 1200 in saved states; 1201 must be
  // refused.
  SetLittleAt<int32_t>(unknownVersion, 8, 1201);
  std::vector<uint8_t> longName(chunk.begin(), chunk.begin() + 8 + 16757);
  ByteBuilder name;
  // A name length of 300 with 300 bytes of name text after the state.
  name.Little(int32_t{300}).Text("", 300);
  longName.insert(longName.end(), name.mBytes.begin(), name.mBytes.end());

  PlugPtr target = MakeTestPlug();
  target->ChangeProgram(2);
  for (const auto& [what, inside] :
       std::vector<std::pair<const char*, std::vector<uint8_t>>>{{"one byte past the name", extraByte},
                                                                  {"a state of an unknown version", unknownVersion},
                                                                  {"a name over the kit's limit", longName}})
  {
    SCOPED_TRACE(what);
    const PlugSnapshot before = Snapshot(*target);
    // Each bad chunk is wrapped in a valid chunk-form file, so only its content decides the
    // refusal.
    EXPECT_FALSE(LoadProgram(*target, PathIn(folder, "bad.fxp"), ChunkProgramFile("Saved by a host", inside)));
    EXPECT_TRUE(Snapshot(*target) == before);
  }

  // A host's complete program chunk, name included, is accepted, and its state goes into the
  // current program 2.
  ASSERT_TRUE(LoadProgram(*target, PathIn(folder, "host.fxp"), ChunkProgramFile("Saved by a host", chunk)));
  EXPECT_EQ(StateOf(*target), StateOf(*source));
  EXPECT_STREQ(target->GetPresetName(2), "Saved by a host"); // the file's own name field
}
