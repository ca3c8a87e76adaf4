/*
 * Tests a freshly made plug object: its parameter and program counts, its stopped transport and
 * empty learn table, how it identifies itself to hosts, and that two objects share no parameter
 * values. It also checks the editor's frame rate and size, silence before the first reset, and
 * that the factory returns null rather than failing when address space runs out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ProductVersion.h"
#include "kit/graphics/IGraphics.h"
#include "support/PlugFixture.h"

TEST(PlugObject, AFreshObjectIsStoppedOnProgramZero)
{
  PlugPtr plug = MakeTestPlug();
  ASSERT_TRUE(plug);
  EXPECT_EQ(plug->NParams(), 46);
  EXPECT_EQ(plug->NPresets(), 64);
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 0);
  EXPECT_FALSE(plug->IsPlaying());
  EXPECT_FALSE(plug->IsRecording());
  EXPECT_EQ(plug->GetStateVersion(), 1200);
  EXPECT_EQ(plug->GetCopiedProgramIdx(), -1);
  // Every controller 0..119 starts with no learn target, -1.
  for (int controller = 0; controller < 120; ++controller)
    EXPECT_EQ(plug->GetLearnTarget(controller), -1) << controller;
  EXPECT_NE(plug->GetEditorGraphics(), nullptr);
  EXPECT_EQ(plug->GetGUI(), plug->GetEditorGraphics());
}

TEST(PlugObject, IdentifiesItselfToHosts)
{
  PlugPtr plug = MakeTestPlug();
  EXPECT_STREQ(plug->GetEffectName(), "Gantrix");
  EXPECT_STREQ(plug->GetProductName(), "");
  EXPECT_STREQ(plug->GetMfrName(), "Moorvale Dodov");
  // The project's version as hosts read it: 1.2.0 is 0x10200, or 10200 in decimal.
  EXPECT_EQ(std::string(kProductVersionText), std::to_string(kProductVersionMajor) + "." +
                                                std::to_string(kProductVersionMinor) + "." +
                                                std::to_string(kProductVersionPatch));
  EXPECT_EQ(plug->GetEffectVersion(false),
            kProductVersionMajor * 0x10000 + kProductVersionMinor * 0x100 + kProductVersionPatch);
  EXPECT_EQ(plug->GetEffectVersion(true),
            kProductVersionMajor * 10000 + kProductVersionMinor * 100 + kProductVersionPatch);
  EXPECT_EQ(plug->GetUniqueID(), 0x6D764758); // 'mvGX'
  EXPECT_EQ(plug->GetMfrID(), FourCharCode("MoVa"));
  EXPECT_EQ(plug->NInChannels(), 2);
  EXPECT_EQ(plug->NOutChannels(), 2);
  EXPECT_TRUE(plug->DoesMIDI());
  EXPECT_TRUE(plug->DoesStateChunks());
  EXPECT_TRUE(plug->IsInstrument());
  EXPECT_EQ(plug->GetBlockSize(), 1024);
}

// Raising the first object's tempo leaves the second's unchanged, and destroying the first leaves
// the second's step values intact.
TEST(PlugObject, TwoObjectsLiveSideBySide)
{
  PlugPtr first = MakeTestPlug();
  PlugPtr second = MakeTestPlug();
  ASSERT_TRUE(first && second);
  const double tempo = second->GetParam(kTempo)->Value();
  const double velocity = second->GetParam(kStepVelocity)->Value();
  first->GetParam(kTempo)->Set(tempo + 1.0);
  EXPECT_EQ(second->GetParam(kTempo)->Value(), tempo);
  first.reset();
  EXPECT_EQ(second->GetParam(kStepVelocity)->Value(), velocity);
}

TEST(PlugObject, TheSettingsFollowProgramZero)
{
  PlugPtr plug = MakeTestPlug();
  // The cached tempo comes from program 0 of the factory bank.
  EXPECT_DOUBLE_EQ(plug->GetTempo(), plug->GetParam(kTempo)->Value());
  EXPECT_TRUE(plug->IsTransportIdle());
}

TEST(PlugObject, GraphicsDefaultsToTwentyFiveFramesPerSecond)
{
  PlugPtr plug = MakeTestPlug();
  EXPECT_EQ(plug->GetEditorGraphics()->FPS(), 25);
  EXPECT_EQ(plug->GetEditorGraphics()->Width(), 884);
  EXPECT_EQ(plug->GetEditorGraphics()->Height(), 670);
}

TEST(PlugObject, ProcessingBeforeTheFirstResetIsSilent)
{
  PlugPtr plug = MakeTestPlug();
  // The buffers start at 1.0, so passing requires the processing to write zeros.
  std::vector<double> left(64, 1.0), right(64, 1.0);
  double* outputs[] = {left.data(), right.data()};
  plug->LockMutexAndProcessDoubleReplacing(nullptr, outputs, 64);
  for (int i = 0; i < 64; ++i)
  {
    EXPECT_EQ(left[static_cast<size_t>(i)], 0.0);
    EXPECT_EQ(right[static_cast<size_t>(i)], 0.0);
  }
}

#if !defined(__SANITIZE_ADDRESS__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace {

// Reads the first field of /proc/self/statm, the total size in pages, and multiplies it by the
// page size to get bytes.
long VirtualMemoryBytes()
{
  std::ifstream status("/proc/self/statm");
  long pages = 0;
  status >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

} // namespace

// Memory running out at any point of the construction: the factory answers null (or an
// object), never lets the failure escape or crash.
TEST(PlugObject, TheFactoryAnswersNullWhenMemoryRunsOut)
{
  const long base = VirtualMemoryBytes();
  int nullResults = 0;
  // Each round forks a child that caps its address space at the current size plus 0 to 64 MiB, in
  // 512 KiB steps. The child builds a plug and exits with 0 if one was made or 3 if it got null. A
  // crash or any other exit code fails the test, and at least one limit must be tight enough to
  // give null.
  for (long extra = 0; extra <= 64L << 20; extra += 1L << 19)
  {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
      // The limit is set only in the child, so the parent's later rounds start from an unlimited
      // process.
      const rlimit limit{static_cast<rlim_t>(base + extra), static_cast<rlim_t>(base + extra)};
      setrlimit(RLIMIT_AS, &limit);
      Gantrix* plug = NewStandalonePlug();
      const bool made = plug != nullptr;
      delete plug;
      _exit(made ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "crashed with " << extra << " bytes to spare";
    ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3) << extra;
    nullResults += WEXITSTATUS(status) == 3;
  }
  EXPECT_GT(nullResults, 0);
}
#endif
