// What a host reads when it opens the library: the record, the names and the exports.

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "VstTestSupport.h"

namespace {

// Packs four characters into one 32-bit ID, the first in the highest byte, as the record's
// uniqueID must be compared.
constexpr VstInt32 kGantrixID = ('m' << 24) | ('v' << 16) | ('G' << 8) | 'X';

// Checks the record field by field against exact values. An ASSERT failure inside this helper
// returns only from the helper, so the calling test still goes on to its next check.
void ExpectGantrixRecord(const AEffect* record)
{
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->magic, kEffectMagic);
  EXPECT_EQ(record->uniqueID, kGantrixID);
  EXPECT_EQ(record->version, 10200);
  EXPECT_EQ(record->numPrograms, 64);
  EXPECT_EQ(record->numParams, 46);
  EXPECT_EQ(record->numInputs, 2);
  EXPECT_EQ(record->numOutputs, 2);
  // The flags must be exactly this set: any extra or missing bit fails the comparison.
  EXPECT_EQ(record->flags, kEffFlagsHasEditor | kEffFlagsCanReplacing | kEffFlagsCanDoubleReplacing |
                             kEffFlagsProgramChunks | kEffFlagsIsSynth);
  EXPECT_EQ(record->initialDelay, 0);
  EXPECT_EQ(record->ioRatio, 1.0f);
  EXPECT_NE(record->object, nullptr);
  EXPECT_NE(record->dispatcher, nullptr);
  EXPECT_NE(record->process, nullptr);
  EXPECT_NE(record->processReplacing, nullptr);
  EXPECT_NE(record->processDoubleReplacing, nullptr);
  EXPECT_NE(record->setParameter, nullptr);
  EXPECT_NE(record->getParameter, nullptr);
  // Every reserved byte must be zero.
  for (char byte : record->reserved)
    EXPECT_EQ(byte, 0);
}

} // namespace

// Each entry point must build its own record and its own object, so two opens give two independent
// instances that share nothing.
TEST(VstRecord, BothEntriesGiveDistinctGantrixRecords)
{
  auto first = OpenGantrix("VSTPluginMain");
  auto second = OpenGantrix("main");
  ExpectGantrixRecord(first->Effect());
  ExpectGantrixRecord(second->Effect());
  EXPECT_NE(first->Effect(), second->Effect());
  EXPECT_NE(first->Effect()->object, second->Effect()->object);
}

TEST(VstRecord, NamesVersionsAndAnswers)
{
  auto effect = OpenGantrix();
  EXPECT_EQ(effect->GetString(kEffGetEffectName), "Gantrix");
  EXPECT_EQ(effect->GetString(kEffGetVendorString), "Moorvale Dodov");
  EXPECT_EQ(effect->GetString(kEffGetProductString), "");
  EXPECT_EQ(effect->Dispatch(kEffGetVendorVersion), 10200);
  EXPECT_EQ(effect->Dispatch(kEffGetVstVersion), 2400);
  EXPECT_EQ(effect->Dispatch(kEffGetPlugCategory), kVstCategorySynth);
  EXPECT_EQ(effect->Dispatch(kEffGetProgram), 0);
  // There are 46 parameters, so 45 is the last valid index and 46 is the first one past the end.
  EXPECT_EQ(effect->Dispatch(kEffCanBeAutomated, 45), 1);
  EXPECT_EQ(effect->Dispatch(kEffCanBeAutomated, 46), 0);

  const struct
  {
    const char* text;
    VstIntPtr answer;
  } canDo[] = {{"sendVstEvents", 1},       {"sendVstMidiEvent", 1}, {"receiveVstEvents", 1},
               {"receiveVstMidiEvent", 1}, {"receiveVstTimeInfo", 1}, {"offline", 0},
               {"", 0},                    {"sendVstEventsX", 0}};
  // Matching must be exact: the empty text and "sendVstEventsX", a known word with characters
  // added, are both answered 0.
  for (const auto& entry : canDo)
  {
    std::string text = entry.text;
    EXPECT_EQ(effect->Dispatch(kEffCanDo, 0, 0, text.data()), entry.answer) << entry.text;
  }
}

TEST(VstRecord, EditorRectangleIsReportedAndOpeningWithoutADisplayFailsCleanly)
{
  auto effect = OpenGantrix();
  ERect* rect = nullptr;
  // The opcode writes a pointer into rect, so the host passes the address of its own pointer.
  ASSERT_EQ(effect->Dispatch(kEffEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, 670);
  EXPECT_EQ(rect->right, 884);

  // Without a display (a host scanning headless) opening is refused and the host goes on.
  EXPECT_EQ(effect->Dispatch(kEffEditOpen, 0, 0, reinterpret_cast<void*>(0x1234)), 0);
  // Idle and close after a refused open must do nothing, and the effect must still start, process
  // and answer afterwards.
  effect->Dispatch(kEffEditIdle);
  effect->Dispatch(kEffEditClose);
  effect->Start(44100.0, 512);
  effect->ProcessBlock(512);
  EXPECT_EQ(effect->Dispatch(kEffGetProgram), 0);
}

TEST(VstRecord, HostCallbackAboveFourGigabytesReachesThePlugIn)
{
  // Our callback lives in a position-independent executable, far above 4 GB on x86-64: the
  // plug-in must keep the full pointer and call it (here for its time information).
  ASSERT_GT(reinterpret_cast<uintptr_t>(&VstHostEffect::HostCallback), uintptr_t{0xFFFFFFFF});
  auto effect = OpenGantrix("main");
  effect->Start(44100.0, 512);
  effect->SetParameter(33, 1.0f); // "Sync": the next block asks the host for its tempo
  effect->ProcessBlock(512);
  // TimeRequests counts calls the plug-in made back into HostCallback. Any count above zero shows
  // that the whole 64-bit address was kept and called.
  EXPECT_GT(effect->TimeRequests(), 0);
}

TEST(VstRecord, OnlyTheTwoEntriesAreExported)
{
  // Lists only the dynamic symbols that the library itself defines, one per line as address, kind
  // and name.
  const std::string command = "nm -D --defined-only '" GX_VST2_LIBRARY "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  char line[512];
  while (std::fgets(line, sizeof line, pipe))
  {
    std::istringstream fields(line);
    std::string address, kind, name;
    fields >> address >> kind >> name;
    // Lines that split into fewer than three fields leave name empty and are skipped.
    if (!name.empty())
      symbols.insert(name);
  }
  // A nonzero status means nm failed, so the symbol set cannot be trusted.
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(symbols, (std::set<std::string>{"VSTPluginMain", "main"}));
  // Looking these names up in the loaded library must find nothing.
  EXPECT_EQ(GantrixLibrary().Symbol("MTS_RegisterClient"), nullptr);
  EXPECT_EQ(GantrixLibrary().Symbol("gModuleInstance"), nullptr);
}
