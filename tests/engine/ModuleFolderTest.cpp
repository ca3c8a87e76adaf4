/*
 * Tests how folders are found. FolderOfPath keeps a path up to and including its last '/'.
 * GetModuleFolder gives the executable's folder for a null address, or the folder of the loaded
 * library that contains a given address. Synth::FileExists is true for both files and folders.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>

#include "engine/Synth.h"
#include "kit/platform/Module.h"
#include "support/TestEnvironment.h"

TEST(ModuleFolder, IsThePathUpToTheLastSeparator)
{
  EXPECT_EQ(FolderOfPath("/usr/lib/vst/gantrix64.so"), "/usr/lib/vst/");
  EXPECT_EQ(FolderOfPath("gantrix64.so"), "");
  EXPECT_EQ(FolderOfPath("/usr/lib/vst/"), "");
  EXPECT_EQ(FolderOfPath(""), "");
}

TEST(ModuleFolder, OfTheProgramIsTheFolderOfItsExecutable)
{
  WDL_String folder;
  GetModuleFolder(nullptr, &folder);
  // canonical resolves the symlink, so the expected folder is the real one.
  const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe");
  EXPECT_EQ(std::string(folder.Get()), executable.parent_path().string() + "/");
}

TEST(ModuleFolder, OfALibraryComesFromAnAddressInsideIt)
{
  void* library = dlopen(GX_MTS_STANDIN_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  WDL_String folder;
  // Any symbol of the loaded library serves as an address inside it.
  GetModuleFolder(dlsym(library, "StandIn_Clients"), &folder);
  EXPECT_EQ(std::string(folder.Get()),
            std::filesystem::canonical(GX_MTS_STANDIN_PATH).parent_path().string() + "/");
  dlclose(library);
}

TEST(FileExists, IsTrueForFilesAndFolders)
{
  const std::string folder = TestEnvironment::MakeFolder("exists");
  EXPECT_TRUE(Synth::FileExists(WDL_String(folder.c_str())));
  EXPECT_TRUE(Synth::FileExists(WDL_String("/proc/self/exe")));
  EXPECT_FALSE(Synth::FileExists(WDL_String((folder + "/missing").c_str())));
}
