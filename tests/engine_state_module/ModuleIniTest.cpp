// The first start of a program that has an ini file beside it (this test program's folder
// holds one): the user's new ini file is a copy of it, and its settings are in effect.

#include <filesystem>

#include "../engine_state/StateTestSupport.h"

TEST(ModuleIni, TheFirstStartCopiesTheIniBesideTheProgram)
{
  const std::string path = FreshConfigFolder() + "/gantrix.ini";
  PlugPtr plug = MakeTestPlug();
  const std::string besideProgram = ReadFileText(GX_MODULE_INI_PATH);
  ASSERT_FALSE(besideProgram.empty());
  EXPECT_EQ(ReadFileText(path), besideProgram);
  EXPECT_TRUE(plug->GetMidiThru());
  EXPECT_TRUE(plug->GetIgnoreProgramChange());
  EXPECT_EQ(plug->GetLearnTarget(7), 32);
  EXPECT_EQ(plug->GetLearnTarget(64), 2110);
  EXPECT_EQ(plug->GetLearnTarget(8), -1);

  // Later starts read the user's own file, whatever lies beside the program.
  plug->SetMidiThru(false);
  PlugPtr second = MakeTestPlug();
  EXPECT_FALSE(second->GetMidiThru());
}
