// The startup bank named in the ini file, and the fall-back to the factory bank.

#include <sys/stat.h>
#include <unistd.h>

#include "StateTestSupport.h"
#include "kit/platform/IniFile.h"

namespace {

std::string NameStartupBank(const std::string& bankPath)
{
  const std::string ini = FreshConfigFolder() + "/gantrix.ini";
  std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
  WriteFileText(ini, "[Startup Bank]\nFile=" + bankPath + "\n");
  return ini;
}

} // namespace

TEST(StartupBank, AChosenBankIsLoadedAtConstruction)
{
  const std::string folder = TestFolder("startup-ok");
  const std::string bank = folder + "/mine.fxb";
  {
    PlugPtr maker = MakeTestPlug();
    maker->ChangeProgram(0);
    maker->ModifyCurrentPreset("My Own Start");
    ASSERT_TRUE(maker->SaveBankAsFXB(WDL_String(bank.c_str())));
  }
  NameStartupBank(bank);
  PlugPtr plug = MakeTestPlug();
  EXPECT_STREQ(plug->GetPresetName(0), "My Own Start");
  EXPECT_TRUE(plug->HasStartupBank());
  EXPECT_TRUE(plug->LoadStartupBank());
}

TEST(StartupBank, AnythingButAReadableBankFallsBackToTheFactoryBank)
{
  const std::string folder = TestFolder("startup-bad");
  PlugPtr reference = MakeTestPlug();
  const std::string factoryName = reference->GetPresetName(0);

  const std::string fifo = folder + "/fifo.fxb";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = folder + "/huge.fxb";
  {
    // A sparse file just over 16 MB that starts like a bank file.
    PlugPtr maker = MakeTestPlug();
    ASSERT_TRUE(maker->SaveBankAsFXB(WDL_String(huge.c_str())));
    ASSERT_EQ(truncate(huge.c_str(), (16 << 20) + 1), 0);
  }
  const std::string notABank = folder + "/text.fxb";
  WriteFileText(notABank, "just some text, not a bank");

  const std::string paths[] = {folder + "/missing.fxb", fifo, huge, folder, notABank};
  for (const std::string& path : paths)
  {
    SCOPED_TRACE(path);
    const std::string ini = NameStartupBank(path);
    PlugPtr plug = MakeTestPlug(); // a fifo must not block this
    EXPECT_EQ(plug->GetPresetName(0), factoryName);
    EXPECT_FALSE(plug->HasStartupBank());
    // Only memory forgets the path; the file keeps it until it is next written.
    EXPECT_EQ(IniGetString(ini, "Startup Bank", "File", ""), path);
  }
}
