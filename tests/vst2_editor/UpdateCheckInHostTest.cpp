// "Check Online for Update" chosen in the editor inside a host, against a server on
// 127.0.0.1 that accepts and never answers: while the check waits, the LEDs move and a click
// on a step switch takes effect; the error box follows when the check gives up at its
// time-out; closing the editor or the effect while it waits gives the request up at once.
// The effect is one of the plug-in library's build made in this process, so that its check
// asks the test's server.

#include "HostEditorFixture.h"
#include "LedRowWatch.h"
#include "engine/options/UpdateCheck.h"
#include "support/TestHttpServer.h"
#include "support/BusyHost.h"

namespace host_editor {
namespace {

constexpr Point kAtOptionMenu = {150, 65};
// "Go Online...": after 14 items of 20 pixels and 4 separators of 7 from 2 below the top.
constexpr int kGoOnlineMiddle = 2 + 14 * 20 + 4 * 7 + 10;
constexpr const char* kTitle = "Check Online for Update";

class UpdateCheckInHostTest : public HostEditorTest
{
protected:
  void SetUp() override
  {
    HostEditorTest::SetUp();
    if (IsSkipped())
      return;
    IPlugVST* form = MakeVstGantrix(&VstHostEffect::HostCallback, "UpdateCheckInHostTest");
    ASSERT_NE(form, nullptr);
    mPlug = static_cast<Gantrix*>(form->Plug());
    mLocal = std::make_unique<VstHostEffect>(form->GetAEffect());
    mLocal->Start(44100.0, 512);
    mLocal->SetParameter(kSync, 1.0f);
    mLocal->Transport().mPlaying = true;
  }
  void TearDown() override
  {
    mAudio.reset();
    mLocal.reset();
    HostEditorTest::TearDown();
  }

  void AskServer(const TestHttpServer& server, long totalTimeoutMs)
  {
    UpdateCheckSettings settings;
    settings.mVersionQueryUrl = server.Url("/zozev/version/?file=gantrix");
    settings.mLimits.mTotalTimeoutMs = totalTimeoutMs;
    mPlug->SetUpdateCheckSettings(settings); // before the editor's thread starts
  }

  // Opens the editor in the host's window with the audio running; its window.
  Window OpenLocalEditor()
  {
    if (!mAudio)
      mAudio = std::make_unique<HostAudioThread>(*mLocal);
    EXPECT_EQ(mLocal->Dispatch(kEffEditOpen, 0, 0, mHost->Parent()), 1);
    const std::vector<Window> children = mHost->Children();
    EXPECT_EQ(children.size(), 1u);
    return children.empty() ? 0 : children[0];
  }

  // Option menu, "Go Online...", "Check Online for Update", as a user does it.
  void ChooseCheckForUpdate(Window editor)
  {
    ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(editor), std::to_string(kAtOptionMenu.x),
                         std::to_string(kAtOptionMenu.y), "click", "1"}));
    ASSERT_TRUE(WaitUntil([&] { return mHost->MenuWindows().size() == 1; }));
    const HostWindow::Rect menu = mHost->MenuWindows()[0];
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(menu.x + 40), std::to_string(menu.y + kGoOnlineMiddle)}));
    ASSERT_TRUE(WaitUntil([&] { return mHost->MenuWindows().size() == 2; }));
    HostWindow::Rect submenu{};
    for (const HostWindow::Rect& rect : mHost->MenuWindows())
      if (rect.x != menu.x || rect.y != menu.y)
        submenu = rect;
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(submenu.x + 30), std::to_string(submenu.y + 12), "click", "1"}));
    ASSERT_TRUE(WaitUntil([&] { return mHost->MenuWindows().empty(); }));
  }

  // The box of that title that is open over the host's window, or 0.
  Window BoxTitled(const char* title) const
  {
    for (Window window : mHost->TransientWindows())
    {
      char* name = nullptr;
      const bool found = XFetchName(mHost->GetDisplay(), window, &name) && name && std::strcmp(name, title) == 0;
      if (name)
        XFree(name);
      if (found)
        return window;
    }
    return 0;
  }

  double Skip(int step)
  {
    WDL_MutexLock lock(mPlug->GetMutex());
    return mPlug->GetParam(kStepSkip + step)->Value();
  }
  int ShownBank()
  {
    WDL_MutexLock lock(mPlug->GetMutex());
    return mPlug->GetShownBank();
  }

  Gantrix* mPlug = nullptr; // owned by mLocal
  std::unique_ptr<VstHostEffect> mLocal;
  std::unique_ptr<HostAudioThread> mAudio;
};

TEST_F(UpdateCheckInHostTest, WhileASilentServerIsAskedTheEditorLivesAndTheErrorBoxFollowsAtTheTimeOut)
{
  TestHttpServer server(TestHttpServer::Silence());
  // Twice the shipped time-out: room for what the test watches meanwhile on a slow machine.
  const long timeOutMs = 2 * HttpGetLimits().mTotalTimeoutMs;
  AskServer(server, timeOutMs);
  const Window editor = OpenLocalEditor();
  ASSERT_NE(editor, 0u);
  ChooseCheckForUpdate(editor);
  ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() == 1; }));

  // The wait: the LEDs move, and a step switch takes its click.
  const std::vector<int> changes = WatchLedRows(*mHost, {{mLocal.get(), editor}}, 3);
  EXPECT_GE(changes[0], 3);
  const int step = 16 * ShownBank() + 4;
  const double skip = Skip(step);
  Click(editor, StepSwitch(4));
  EXPECT_TRUE(WaitUntil([&] { return Skip(step) == 1.0 - skip; }));
  EXPECT_EQ(server.HangUps(), 0) << "all this happened while the request was out";
  EXPECT_EQ(BoxTitled(kTitle), 0u);

  // The check gives up at its time-out, and then says so.
  Window box = 0;
  EXPECT_TRUE(
    WaitUntil([&] { return (box = BoxTitled(kTitle)) != 0; }, std::chrono::milliseconds(timeOutMs) + kHungTestLimit));
  EXPECT_EQ(server.HangUps(), 1);
  EXPECT_EQ(server.Requests().size(), 1u);
  ASSERT_NE(box, 0u);
  ASSERT_TRUE(WaitUntil([&] {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(mHost->GetDisplay(), &focus, &revert);
    return focus == box;
  }));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  EXPECT_TRUE(WaitUntil([&] { return BoxTitled(kTitle) == 0; }));
}

TEST_F(UpdateCheckInHostTest, ClosingTheEditorOrTheEffectDuringTheCheckGivesTheRequestUp)
{
  TestHttpServer server(TestHttpServer::Silence());
  AskServer(server, 600000); // only a close can end it
  for (const bool closeTheEffect : {false, true})
  {
    SCOPED_TRACE(closeTheEffect ? "the effect closes" : "the editor closes");
    const Window editor = OpenLocalEditor();
    ASSERT_NE(editor, 0u);
    const int requests = static_cast<int>(server.Requests().size());
    ChooseCheckForUpdate(editor);
    ASSERT_TRUE(WaitUntil([&] { return static_cast<int>(server.Requests().size()) == requests + 1; }));

    if (closeTheEffect)
    {
      mAudio.reset();
      mLocal->Close();
    }
    else
    {
      mLocal->Dispatch(kEffEditClose);
    }
    // The close has returned: the request was given up before any answer came.
    EXPECT_TRUE(mHost->Children().empty());
    EXPECT_TRUE(WaitUntil([&] { return server.HangUps() == requests + 1; }));
    EXPECT_EQ(BoxTitled(kTitle), 0u);
  }
}

} // namespace
} // namespace host_editor
