// The kit's editor inside a host, on a private Xvfb: the editor window as a child of the
// host's window on its own thread, its picture, host changes reaching it without any idle
// call, clicks reaching the host at its next idle call, a menu held open while the audio
// thread and the host's idle calls go on, closing with a menu or text entry open, and text
// entry where the host keeps the keyboard.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EditorTestPlug.h"
#include "VstHost.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit_graphics_x11/XvfbServer.h"
#include "support/BusyHost.h"
// Xlib after the kit: it defines macros such as Bool.
#include "support/HostWindow.h"

#include <poll.h>

namespace {

using namespace std::chrono_literals;

// A host that takes the keyboard straight back whenever focus moves into its window's
// children (as some toolkits do), on a connection of its own.
class FocusKeepingHost
{
public:
  explicit FocusKeepingHost(Window hostWindow)
    : mThread([this, hostWindow] {
        Display* display = XOpenDisplay(nullptr);
        XSelectInput(display, hostWindow, FocusChangeMask);
        XSync(display, False);
        mReady.store(true);
        while (!mStop.load())
        {
          while (XPending(display) > 0)
          {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == FocusOut && event.xfocus.detail == NotifyInferior)
              XSetInputFocus(display, hostWindow, RevertToParent, CurrentTime);
          }
          XFlush(display);
          pollfd fd = {ConnectionNumber(display), POLLIN, 0};
          poll(&fd, 1, 20);
        }
        XCloseDisplay(display);
      })
  {
    WaitUntil([this] { return mReady.load(); });
  }
  ~FocusKeepingHost()
  {
    mStop.store(true);
    mThread.join();
  }

private:
  std::atomic<bool> mStop{false};
  std::atomic<bool> mReady{false};
  std::thread mThread;
};

// A control that notes the thread of every value put into it and of every draw: in a host
// only the editor's thread may do either, and only while the editor is open.
class ThreadProbe : public IControl
{
public:
  ThreadProbe(IPlugBase* plug, int paramIdx) : IControl(plug, IRECT(0, 0, 1, 1), paramIdx) {}
  bool Draw(IGraphics*) override
  {
    Note();
    return true;
  }
  void SetValueFromPlug(double value) override
  {
    Note();
    IControl::SetValueFromPlug(value);
  }
  int Calls()
  {
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mThreads.size());
  }
  bool CalledOn(std::thread::id thread)
  {
    std::lock_guard<std::mutex> lock(mMutex);
    return std::find(mThreads.begin(), mThreads.end(), thread) != mThreads.end();
  }

private:
  void Note()
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mThreads.push_back(std::this_thread::get_id());
  }
  std::mutex mMutex;
  std::vector<std::thread::id> mThreads;
};

class EditorThreadTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { RegisterTestImages(); }

  void SetUp() override
  {
    if (!FindProgram("Xvfb") || !FindProgram("xdotool"))
      GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_TRUE(mServer.Start());
    mHost = std::make_unique<HostWindow>();
    ASSERT_TRUE(mHost->Ok());
    IPlugVST* form = EditorTestPlug::MakeEffect(&VstHostEffect::HostCallback);
    ASSERT_NE(form, nullptr);
    mPlug = static_cast<EditorTestPlug*>(form->Plug());
    mEffect = std::make_unique<VstHostEffect>(form->GetAEffect());
    mEffect->Start(44100.0, 512);
  }

  void TearDown() override
  {
    mEffect.reset(); // closes the effect, and with it an editor left open
    mHost.reset();
  }

  VstIntPtr Open(void* parent) { return mEffect->Dispatch(kEffEditOpen, 0, 0, parent); }

  // Opens the editor in the host's window; the editor's window.
  Window OpenEditor()
  {
    EXPECT_EQ(Open(mHost->Parent()), 1);
    const std::vector<Window> children = mHost->Children();
    EXPECT_EQ(children.size(), 1u);
    return children.empty() ? 0 : children[0];
  }

  void Click(Window window, int x, int y)
  {
    ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(window), std::to_string(x), std::to_string(y), "click", "1"}));
  }

  Window Focus() const
  {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(mHost->GetDisplay(), &focus, &revert);
    return focus;
  }

  double Normalized(int param, double value) { return mPlug->GetParam(param)->GetNormalized(value); }

  XvfbServer mServer;
  std::unique_ptr<HostWindow> mHost;
  EditorTestPlug* mPlug = nullptr; // owned by the effect
  std::unique_ptr<VstHostEffect> mEffect;
};

TEST_F(EditorThreadTest, OpensAsAChildShowingItsFrameBufferAndClosesWithoutTrace)
{
  ERect* rect = nullptr;
  ASSERT_EQ(mEffect->Dispatch(kEffEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 884);
  EXPECT_EQ(rect->bottom - rect->top, 670);

  const Window editor = OpenEditor();
  ASSERT_NE(editor, 0u);
  EXPECT_TRUE(mHost->Viewable(editor));

  // The first frame is on the screen when the open returns: it equals a frame buffer of
  // the same layout drawn on its own.
  IGraphics reference(mPlug, kTestWidth, kTestHeight, 0);
  IGraphicsHeadless::Install(&reference);
  EditorTestPlug::AttachLayout(&reference, mPlug);
  reference.DrawAll();
  const std::vector<uint32_t> shown = mHost->Pixels(editor);
  ASSERT_EQ(shown.size(), size_t{kTestWidth} * kTestHeight);
  int differences = 0;
  for (int y = 0; y < kTestHeight; ++y)
    for (int x = 0; x < kTestWidth; ++x)
      differences += shown[static_cast<size_t>(y) * kTestWidth + x] != reference.GetFrameBuffer().Pixel(x, y);
  EXPECT_EQ(differences, 0);

  // A second open in the same window gives the same editor; another window is refused.
  EXPECT_EQ(Open(mHost->Parent()), 1);
  EXPECT_EQ(mHost->Children(), std::vector<Window>{editor});
  const Window other = mHost->MakeWindow(884, 670, 900, 0);
  EXPECT_EQ(Open(reinterpret_cast<void*>(static_cast<uintptr_t>(other))), 0);
  EXPECT_TRUE(mHost->Children(other).empty());

  // Close leaves no window; open, close and open again work.
  mEffect->Dispatch(kEffEditClose);
  EXPECT_TRUE(mHost->Children().empty());
  for (int round = 0; round < 2; ++round)
  {
    const Window again = OpenEditor();
    EXPECT_EQ(mHost->Pixel(again, EditorTestPlug::kKnobX + 10, EditorTestPlug::kKnobY + 10), KnobFramePixel(1));
    mEffect->Dispatch(kEffEditClose);
    EXPECT_TRUE(mHost->Children().empty());
  }
}

TEST_F(EditorThreadTest, HostParameterAndProgramChangesShowWithoutAnyIdleCall)
{
  const Window editor = OpenEditor();
  auto knob = [&] { return mHost->Pixel(editor, EditorTestPlug::kKnobX + 10, EditorTestPlug::kKnobY + 10); };
  EXPECT_EQ(knob(), KnobFramePixel(1));

  mEffect->SetParameter(EditorTestPlug::kAmount, 1.0f);
  EXPECT_TRUE(WaitUntil([&] { return knob() == KnobFramePixel(65); }));

  mEffect->Dispatch(kEffSetProgram, 0, 1); // "High": amount 0.5
  EXPECT_TRUE(WaitUntil([&] { return knob() == KnobFramePixel(33); }));
  EXPECT_EQ(mPlug->mIdleCalls.load(), 0);
}

TEST_F(EditorThreadTest, OnlyTheEditorsThreadTouchesControlsAndValuesFromWhileItWasClosedShowAtTheNextOpen)
{
  // The test's thread constructed the plug-in and is the host's thread from here on.
  const std::thread::id host = std::this_thread::get_id();
  auto* probe = new ThreadProbe(mPlug, EditorTestPlug::kAmount);
  mPlug->GetGUI()->AttachControl(probe);
  auto knobOf = [&](Window editor) {
    return mHost->Pixel(editor, EditorTestPlug::kKnobX + 10, EditorTestPlug::kKnobY + 10);
  };

  // Before the first open the host's changes are only recorded ...
  mEffect->SetParameter(EditorTestPlug::kAmount, 0.25f);
  mEffect->Dispatch(kEffSetProgram, 0, 1); // "High": amount 0.5
  EXPECT_EQ(probe->Calls(), 0);
  // ... and the first frame shows them.
  Window editor = OpenEditor();
  EXPECT_EQ(knobOf(editor), KnobFramePixel(33));
  EXPECT_GT(probe->Calls(), 0);

  // While it is open, the constructing thread records as any host thread does.
  mEffect->SetParameter(EditorTestPlug::kAmount, 1.0f);
  EXPECT_TRUE(WaitUntil([&] { return knobOf(editor) == KnobFramePixel(65); }));
  EXPECT_FALSE(probe->CalledOn(host));

  // Closed, no thread owns the controls: neither the constructing thread nor another.
  mEffect->Dispatch(kEffEditClose);
  const int callsWhileOpen = probe->Calls();
  mEffect->Dispatch(kEffSetProgram, 0, 0); // "Low": amount 0
  std::thread([&] { mEffect->SetParameter(EditorTestPlug::kAmount, 0.75f); }).join();
  EXPECT_EQ(probe->Calls(), callsWhileOpen);

  // The next open shows the last value, put in by the new editor thread.
  editor = OpenEditor();
  EXPECT_EQ(knobOf(editor), KnobFramePixel(49));
  EXPECT_GT(probe->Calls(), callsWhileOpen);
  EXPECT_FALSE(probe->CalledOn(host));
}

TEST_F(EditorThreadTest, ClickChangesTheParameterAndTheHostHearsOfItAtItsNextIdleCall)
{
  const Window editor = OpenEditor();
  Click(editor, EditorTestPlug::kSwitchX + 5, EditorTestPlug::kSwitchY + 5);
  EXPECT_TRUE(WaitUntil([&] { return mEffect->GetParameter(EditorTestPlug::kLoop) == 1.0f; }));
  EXPECT_TRUE(WaitUntil([&] {
    return mHost->Pixel(editor, EditorTestPlug::kSwitchX + 5, EditorTestPlug::kSwitchY + 5) == 0xFFFFFFFFu;
  }));

  // The gesture waits for the host's thread.
  EXPECT_TRUE(mEffect->Edits().empty());
  mEffect->Dispatch(kEffEditIdle);
  const std::vector<VstHostEffect::Edit> edits = mEffect->Edits();
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(edits[0].mKind, 'b');
  EXPECT_EQ(edits[1].mKind, 'a');
  EXPECT_EQ(edits[1].mValue, 1.0f);
  EXPECT_EQ(edits[2].mKind, 'e');
  for (const VstHostEffect::Edit& edit : edits)
    EXPECT_EQ(edit.mIndex, EditorTestPlug::kLoop);
  EXPECT_EQ(mPlug->mIdleCalls.load(), 1);
}

TEST_F(EditorThreadTest, MenuHeldOpenBlocksNeitherTheAudioThreadNorTheHostsIdleCalls)
{
  HostAudioThread audio(*mEffect);
  const Window editor = OpenEditor();
  Click(editor, EditorTestPlug::kMenuBox.L + 10, EditorTestPlug::kMenuBox.T + 10);
  ASSERT_TRUE(WaitUntil([&] { return mHost->MenuWindows().size() == 1; }));
  const std::vector<HostWindow::Rect> openMenu = mHost->MenuWindows();

  // With the menu open, the host's idle calls and its audio blocks keep returning, again and
  // again, and the menu is still open after them.
  auto idle = std::make_unique<HostIdleThread>(*mEffect, 10ms);
  EXPECT_TRUE(HostGoesOnMeanwhile(*idle, audio, 100, 50, [&] { return mHost->MenuWindows() == openMenu; }));

  // A pick made afterwards takes effect: item 5 is channel 5 (items 20 pixels high from
  // 2 pixels below the menu's top).
  const HostWindow::Rect menu = openMenu[0];
  ASSERT_TRUE(Xdotool({"mousemove", std::to_string(menu.x + 20), std::to_string(menu.y + 2 + 4 * 20 + 10), "click", "1"}));
  EXPECT_TRUE(WaitUntil([&] {
    return mEffect->GetParameter(EditorTestPlug::kChannel) == static_cast<float>(Normalized(EditorTestPlug::kChannel, 5));
  }));
  EXPECT_TRUE(WaitUntil([&] { return mHost->MenuWindows().empty(); }));
  idle.reset();
  mEffect->Dispatch(kEffEditIdle);
  // The press began the gesture before the menu opened; it ended when the menu closed.
  const std::vector<VstHostEffect::Edit> edits = mEffect->Edits();
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(std::string({edits[0].mKind, edits[1].mKind, edits[2].mKind}), "bae");
  for (const VstHostEffect::Edit& edit : edits)
    EXPECT_EQ(edit.mIndex, EditorTestPlug::kChannel);
}

TEST_F(EditorThreadTest, ClosingEndsAMenuOrATextEntryThatIsOpen)
{
  enum EWhat { kMenu, kEntry, kMenuWhenTheEffectCloses };
  for (EWhat what : {kMenu, kEntry, kMenuWhenTheEffectCloses})
  {
    SCOPED_TRACE(what);
    const Window editor = OpenEditor();
    if (what == kEntry)
    {
      Click(editor, EditorTestPlug::kEntryBox.L + 10, EditorTestPlug::kEntryBox.T + 5);
      ASSERT_TRUE(WaitUntil([&] { return Focus() == editor; }));
      ASSERT_TRUE(Xdotool({"type", "--delay", "20", "xyz"}));
    }
    else
    {
      Click(editor, EditorTestPlug::kMenuBox.L + 10, EditorTestPlug::kMenuBox.T + 10);
      ASSERT_TRUE(WaitUntil([&] { return mHost->MenuWindows().size() == 1; }));
    }

    if (what == kMenuWhenTheEffectCloses)
    {
      mEffect->Close();
      EXPECT_TRUE(mHost->MenuWindows().empty());
      EXPECT_TRUE(mHost->Children().empty());
      break;
    }
    mEffect->Dispatch(kEffEditClose);
    EXPECT_TRUE(mHost->MenuWindows().empty());
    EXPECT_TRUE(mHost->Children().empty());
    // Nothing was picked or committed.
    EXPECT_EQ(mEffect->GetParameter(EditorTestPlug::kChannel), 0.0f);
    EXPECT_TRUE(mPlug->Committed().empty());
  }
}

TEST_F(EditorThreadTest, EffectClosedWithItsEditorOpenEndsTheEditorBeforeThePlugInGoes)
{
  OpenEditor();
  EditorTestPlug::sOpenWhileDestroyed.store(false);
  EditorTestPlug::sTicksWhileDestroyed.store(0);
  mEffect->Close();
  EXPECT_TRUE(mHost->Children().empty());
  EXPECT_FALSE(EditorTestPlug::sOpenWhileDestroyed.load());
  EXPECT_EQ(EditorTestPlug::sTicksWhileDestroyed.load(), 0);
}

TEST_F(EditorThreadTest, TextEntryTakesTheKeyboardInTheHostsWindowOrInAWindowOfItsOwn)
{
  for (const bool hostKeepsKeyboard : {false, true})
  {
    SCOPED_TRACE(hostKeepsKeyboard ? "host keeps the keyboard" : "host lets it go");
    XSetInputFocus(mHost->GetDisplay(), mHost->Get(), RevertToParent, CurrentTime);
    XSync(mHost->GetDisplay(), False);
    std::unique_ptr<FocusKeepingHost> keeper;
    if (hostKeepsKeyboard)
      keeper = std::make_unique<FocusKeepingHost>(mHost->Get());
    const Window editor = OpenEditor();

    Click(editor, EditorTestPlug::kEntryBox.L + 10, EditorTestPlug::kEntryBox.T + 5);
    if (hostKeepsKeyboard)
    {
      ASSERT_TRUE(WaitUntil([&] {
        const std::vector<Window> own = mHost->TransientWindows();
        return own.size() == 1 && Focus() == own[0];
      }));
    }
    else
    {
      ASSERT_TRUE(WaitUntil([&] { return Focus() == editor; }));
      EXPECT_TRUE(mHost->TransientWindows().empty());
    }
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", " Bass"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    EXPECT_TRUE(WaitUntil([&] { return !mPlug->Committed().empty(); }));
    EXPECT_EQ(mPlug->Committed(), std::vector<std::string>{"Lead Bass"});
    EXPECT_TRUE(WaitUntil([&] { return mHost->TransientWindows().empty(); }));

    mEffect->Dispatch(kEffEditClose);
    keeper.reset();
    mPlug->ClearCommitted();
  }
}

} // namespace
