// The plug-in library's editor as hosts open it, on a private Xvfb: an X11 child of the
// host's window, closed without trace and opened again, parents that do not exist, two
// instances with their editors open at once, the host's idle calls beside the audio thread,
// and gx-vsthost's editor mode.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "VstTestSupport.h"
#include "kit_graphics_x11/XvfbServer.h"
#include "support/BusyHost.h"
#include "support/TestEnvironment.h"
// Xlib after the kit: it defines macros such as Bool.
#include "support/HostWindow.h"

namespace {

using namespace std::chrono_literals;

class VstEditorTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!FindProgram("Xvfb"))
      GTEST_SKIP() << "Xvfb is needed";
    ASSERT_TRUE(mServer.Start());
    mHost = std::make_unique<HostWindow>();
    ASSERT_TRUE(mHost->Ok());
  }

  static void* AsParent(Window window) { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

  XvfbServer mServer;
  std::unique_ptr<HostWindow> mHost;
};

TEST_F(VstEditorTest, OpensAsAChildOfTheHostsWindowClosesWithoutTraceAndOpensAgain)
{
  auto effect = StartGantrix();
  for (int round = 0; round < 2; ++round)
  {
    ASSERT_EQ(effect->Dispatch(kEffEditOpen, 0, 0, mHost->Parent()), 1);
    const std::vector<Window> children = mHost->Children();
    ASSERT_EQ(children.size(), 1u);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(mHost->GetDisplay(), children[0], &attributes));
    EXPECT_EQ(attributes.width, 884);
    EXPECT_EQ(attributes.height, 670);
    EXPECT_EQ(attributes.map_state, IsViewable);

    // A second open without a close keeps the one window.
    EXPECT_EQ(effect->Dispatch(kEffEditOpen, 0, 0, mHost->Parent()), 1);
    EXPECT_EQ(mHost->Children(), children);
    effect->Dispatch(kEffEditIdle);

    effect->Dispatch(kEffEditClose);
    EXPECT_TRUE(mHost->Children().empty());
  }
  // A close without an open, and idle calls while closed, change nothing.
  effect->Dispatch(kEffEditClose);
  effect->Dispatch(kEffEditIdle);
}

TEST_F(VstEditorTest, ParentThatIsNullOrGoneIsRefusedWithoutHarm)
{
  auto effect = StartGantrix();
  const Window gone = mHost->MakeWindow(100, 100);
  XDestroyWindow(mHost->GetDisplay(), gone);
  XSync(mHost->GetDisplay(), False);

  for (void* parent : {static_cast<void*>(nullptr), AsParent(gone)})
  {
    testing::internal::CaptureStderr();
    EXPECT_EQ(effect->Dispatch(kEffEditOpen, 0, 0, parent), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    effect->Dispatch(kEffEditIdle);
    effect->Dispatch(kEffEditClose);
  }
  // The effect and its editor still work.
  effect->ProcessBlock(512);
  EXPECT_EQ(effect->Dispatch(kEffEditOpen, 0, 0, mHost->Parent()), 1);
  EXPECT_EQ(mHost->Children().size(), 1u);
}

TEST_F(VstEditorTest, TwoInstancesHaveTheirOwnEditorsOpenAtOnce)
{
  auto first = StartGantrix();
  auto second = StartGantrix();
  const Window otherHost = mHost->MakeWindow(884, 670, 300, 200);
  ASSERT_EQ(first->Dispatch(kEffEditOpen, 0, 0, mHost->Parent()), 1);
  ASSERT_EQ(second->Dispatch(kEffEditOpen, 0, 0, AsParent(otherHost)), 1);
  const std::vector<Window> firstChildren = mHost->Children();
  const std::vector<Window> secondChildren = mHost->Children(otherHost);
  ASSERT_EQ(firstChildren.size(), 1u);
  ASSERT_EQ(secondChildren.size(), 1u);
  EXPECT_NE(firstChildren[0], secondChildren[0]);

  for (int i = 0; i < 5; ++i)
  {
    first->Dispatch(kEffEditIdle);
    second->Dispatch(kEffEditIdle);
  }
  // Closing one leaves the other open.
  first->Dispatch(kEffEditClose);
  EXPECT_TRUE(mHost->Children().empty());
  EXPECT_EQ(mHost->Children(otherHost), secondChildren);
  second->Close(); // the host ends the effect with its editor still open
  EXPECT_TRUE(mHost->Children(otherHost).empty());
}

TEST_F(VstEditorTest, IdleCallsAndTheAudioGoOnTogetherWhileTheHostChangesThings)
{
  auto effect = StartGantrix();
  effect->Transport().mPlaying = true;
  HostAudioThread audio(*effect);
  ASSERT_EQ(effect->Dispatch(kEffEditOpen, 0, 0, mHost->Parent()), 1);
  // Round after round the host makes an idle call and changes a parameter (now and then the
  // program), and the audio thread finishes another block before the next round: neither
  // side holds the other up.
  for (int i = 0; i < 100; ++i)
  {
    const int blocks = audio.Blocks();
    effect->Dispatch(kEffEditIdle);
    effect->SetParameter(i % 46, static_cast<float>(i % 7) / 7.0f);
    if (i % 25 == 0)
      effect->Dispatch(kEffSetProgram, 0, i / 25);
    ASSERT_TRUE(WaitUntil([&] { return audio.Blocks() > blocks; })) << "round " << i;
  }
  effect->Dispatch(kEffEditClose);
}

// gx-vsthost as a child process with its standard input and output on pipes.
class VstHostProcess
{
public:
  explicit VstHostProcess(const std::vector<std::string>& args)
  {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
      return;
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& arg : copy)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
      mPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    mIn = in[1];
    mOut = fdopen(out[0], "r");
  }
  ~VstHostProcess()
  {
    if (mIn >= 0)
      close(mIn);
    if (mOut)
      fclose(mOut);
    if (mPid > 0)
    {
      kill(mPid, SIGTERM);
      waitpid(mPid, nullptr, 0);
    }
  }

  bool Started() const { return mPid > 0 && mOut; }
  std::string ReadLine()
  {
    char line[512] = {};
    if (!mOut || !std::fgets(line, sizeof line, mOut))
      return "";
    std::string text = line;
    if (!text.empty() && text.back() == '\n')
      text.pop_back();
    return text;
  }
  // Sends a command and returns its answer line.
  std::string Ask(const std::string& command)
  {
    const std::string line = command + "\n";
    if (write(mIn, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      return "";
    return ReadLine();
  }
  // Ends the input and waits: the exit code, or -1.
  int Finish()
  {
    close(mIn);
    mIn = -1;
    int status = 0;
    if (waitpid(mPid, &status, 0) != mPid)
      return -1;
    mPid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

private:
  pid_t mPid = -1;
  int mIn = -1;
  FILE* mOut = nullptr;
};

TEST_F(VstEditorTest, TestHostEditorModeReadsParametersAndTheChunkWhileTheEditorIsOpen)
{
  VstHostProcess host({GX_VSTHOST_PROGRAM, "--editor", GX_VST2_LIBRARY});
  ASSERT_TRUE(host.Started());
  // The record comes first; the editor's line once it shows.
  std::string line;
  do
    line = host.ReadLine();
  while (!line.empty() && line.rfind("editor open ", 0) != 0);
  ASSERT_FALSE(line.empty());
  const Window window = std::stoul(line.substr(12), nullptr, 16);
  EXPECT_EQ(mHost->Children(window).size(), 1u);

  EXPECT_EQ(host.Ask("set 3 1"), "ok");
  EXPECT_EQ(host.Ask("param 3").rfind("param 3 1.000000", 0), 0u);
  const std::string chunkFile = TestEnvironment::MakeFolder("editor-mode") + "/program.chunk";
  const std::string chunk = host.Ask("chunk " + chunkFile);
  struct stat info{};
  ASSERT_EQ(stat(chunkFile.c_str(), &info), 0);
  EXPECT_EQ(chunk, "chunk " + std::to_string(info.st_size));
  EXPECT_GT(info.st_size, 0);
  EXPECT_EQ(host.Ask("program 2"), "ok");
  EXPECT_EQ(host.Ask("click 100 100"), "ok");
  EXPECT_EQ(host.Ask("edits").rfind("edits", 0), 0u);
  EXPECT_EQ(host.Finish(), 0);
  const std::vector<Window> topLevels = mHost->Children(DefaultRootWindow(mHost->GetDisplay()));
  EXPECT_EQ(std::count(topLevels.begin(), topLevels.end(), window), 0);
}

} // namespace
