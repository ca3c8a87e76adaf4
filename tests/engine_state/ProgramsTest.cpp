// Program change, copy, paste and initialise, and the program list they rely on.

#include "StateTestSupport.h"

namespace {

// A bank body whose programs hold nothing, except program 0, which holds the live state.
void LoadBankWithEmptyPrograms(Gantrix& plug)
{
  // Builds 64 programs, each a little-endian int32 name length, the name's bytes and a one-byte
  // flag. Only program 0 has the flag at 1 and is followed by the live state chunk, so every other
  // program holds no state.
  ByteBuilder body;
  for (int i = 0; i < 64; ++i)
  {
    const std::string name = i == 0 ? "Only One" : "empty";
    body.Little(static_cast<int32_t>(name.size())).Append(std::vector<uint8_t>(name.begin(), name.end()));
    body.Little(static_cast<uint8_t>(i == 0 ? 1 : 0));
    if (i == 0)
      body.Append(StateOf(plug));
  }
  ByteChunk chunk = Chunk(body.mBytes);
  // The returned count must equal the chunk size, so the whole body has to be consumed and a
  // layout mismatch fails here.
  ASSERT_EQ(plug.UnserializePresets(&chunk, 0), chunk.Size());
}

} // namespace

TEST(Programs, ChangingProgramKeepsTheEditsOfTheOldOne)
{
  PlugPtr plug = MakeTestPlug();
  plug->GetParam(kTempo)->Set(77.0);
  plug->GetParam(kStepPitch + 3)->Set(5.0);
  // Leaving program 0 stores its unsaved edits into it. Program 3 is expected to bring another
  // tempo, so coming back to 77 shows the edits were kept and not just left live.
  plug->ChangeProgram(3);
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 3);
  EXPECT_NE(plug->GetParam(kTempo)->Value(), 77.0);
  plug->ChangeProgram(0);
  EXPECT_EQ(plug->GetParam(kTempo)->Value(), 77.0);
  EXPECT_EQ(plug->GetParam(kStepPitch + 3)->Value(), 5.0);
}

TEST(Programs, ChangingToAnIndexOutsideTheListStoresButStays)
{
  PlugPtr plug = MakeTestPlug();
  plug->ChangeProgram(2);
  plug->GetParam(kTempo)->Set(66.0);
  // 64 is one past the last of the 64 programs. The edits are still stored into program 2, but the
  // index stays.
  plug->ChangeProgram(64);
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 2);
  plug->ChangeProgram(1);
  plug->ChangeProgram(2);
  EXPECT_EQ(plug->GetParam(kTempo)->Value(), 66.0);
}

TEST(Programs, AProgramNeverSelectedTakesTheStateAndAUserPresetName)
{
  PlugPtr plug = MakeTestPlug();
  LoadBankWithEmptyPrograms(*plug);
  EXPECT_STREQ(plug->GetPresetName(7), "empty");

  plug->GetParam(kTempo)->Set(101.0);
  // A program without state takes the live state as it is, so the tempo of 101 carries over. It
  // also gets a user preset name numbered in the order programs are first selected, not by index:
  // 7, 8 and 20 become 1, 2 and 3.
  plug->ChangeProgram(7);
  EXPECT_STREQ(plug->GetPresetName(7), "user preset 1");
  EXPECT_EQ(plug->GetParam(kTempo)->Value(), 101.0);
  plug->ChangeProgram(8);
  EXPECT_STREQ(plug->GetPresetName(8), "user preset 2");
  plug->ChangeProgram(20);
  EXPECT_STREQ(plug->GetPresetName(20), "user preset 3");
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 20);
}

TEST(Programs, PasteGivesTheCopiedStateAndTheCopiedProgramsNameAtPasteTime)
{
  PlugPtr plug = MakeTestPlug();
  plug->ChangeProgram(5);
  plug->GetParam(kStepVelocity + 9)->Set(33.0); // an edit not yet stored: copied all the same
  const std::vector<uint8_t> copied = StateOf(*plug);
  const std::string programFiveName = plug->GetPresetName(5);
  plug->CopyProgram();
  EXPECT_EQ(plug->GetCopiedProgramIdx(), 5);
  EXPECT_TRUE(plug->HasClipboardProgram());

  plug->ChangeProgram(9);
  // The state pasted is the one copied. The name is read from the copied index when pasting, so a
  // rename of program 5 after the copy shows up in later pastes.
  plug->PasteProgram();
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 9);
  EXPECT_EQ(StateOf(*plug), copied);
  EXPECT_EQ(plug->GetPresetName(9), programFiveName);
  EXPECT_EQ(plug->GetPresetName(5), programFiveName);

  // Renamed between copying and pasting: the paste takes the new name.
  plug->ChangeProgram(5);
  plug->ModifyCurrentPreset("Renamed Five");
  plug->ChangeProgram(12);
  plug->PasteProgram();
  EXPECT_STREQ(plug->GetPresetName(12), "Renamed Five");
  // Pasting onto the copied program itself keeps its name.
  plug->ChangeProgram(5);
  plug->PasteProgram();
  EXPECT_STREQ(plug->GetPresetName(5), "Renamed Five");
}

TEST(Programs, PasteWithAnEmptyClipboardChangesNothing)
{
  PlugPtr plug = MakeTestPlug();
  const PlugSnapshot before = Snapshot(*plug);
  EXPECT_FALSE(plug->HasClipboardProgram());
  plug->PasteProgram();
  EXPECT_EQ(Snapshot(*plug), before);
}

TEST(Programs, InitialiseSetsEveryDefaultAndNamesTheProgramInit)
{
  PlugPtr plug = MakeTestPlug();
  plug->ChangeProgram(4);
  plug->SetAutoSelectBank(true);
  plug->InitializeProgram();
  for (int i = 0; i < kNumAllParams; ++i)
    ASSERT_DOUBLE_EQ(plug->GetParam(i)->Value(), plug->GetParam(i)->GetDefault()) << i;
  EXPECT_STREQ(plug->GetPresetName(4), "Init");
  EXPECT_TRUE(plug->GetAutoSelectBank());
  // Stored: coming back to the program brings the defaults again.
  plug->ChangeProgram(0);
  plug->ChangeProgram(4);
  // 120 is the default tempo that initialise wrote. It comes back after visiting program 0 only
  // because program 4 stored it.
  EXPECT_EQ(plug->GetParam(kTempo)->Value(), 120.0);
}
