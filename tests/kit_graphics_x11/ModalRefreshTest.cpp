// The editor's refresh while a modal loop runs, on a private Xvfb: a pop-up menu, a message
// box, a kit dialog, an external file prompt and the kit's own path dialog each stay open
// while another thread changes a parameter, and the editor's window shows the change before
// the user closes it.

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "XvfbServer.h"
#include "kit/graphics/IPopupMenu.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/platform/Spawn.h"
#include "kit_graphics/GraphicsFixture.h"
#include "support/TestEnvironment.h"
#include "support/WaitUntil.h"

// Xlib after the kit: it defines macros such as Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kKnobX = 300, kKnobY = 200;

// The user at the screen, on a connection of its own.
class User
{
public:
  explicit User(const std::string& display) : mDisplay(XOpenDisplay(display.c_str())) {}
  ~User() { XCloseDisplay(mDisplay); }
  User(const User&) = delete;
  User& operator=(const User&) = delete;

  uint32_t Pixel(unsigned long window, int x, int y) const
  {
    XImage* image = XGetImage(mDisplay, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
      return 0;
    const uint32_t pixel = 0xFF000000u | static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return pixel;
  }
  bool MenuShows() const
  {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    bool shows = false;
    XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i)
    {
      XWindowAttributes a{};
      shows = shows || (XGetWindowAttributes(mDisplay, children[i], &a) && a.override_redirect &&
                        a.map_state == IsViewable);
    }
    if (children)
      XFree(children);
    return shows;
  }
  // The window holding the keyboard has this title.
  bool Focused(const std::string& title) const
  {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(mDisplay, &focus, &revert);
    char* name = nullptr;
    const bool found = focus > 1 && XFetchName(mDisplay, focus, &name) && name && title == name;
    if (name)
      XFree(name);
    return found;
  }
  static bool Key(const char* key) { return RunProgram({"xdotool", "key", key}, false).mExitCode == 0; }

private:
  Display* mDisplay;
};

// A stand-in "zenity": it says it started, waits for a go, then names a file, as the real
// one does once the user chose it. PathWithIt() puts it first on the search path;
// PathWithoutPrompts() is a search path of xdotool alone, where the kit's own path dialog
// has to serve.
class StandInFilePrompt
{
public:
  StandInFilePrompt()
  {
    const std::string folder = TestEnvironment::MakeFolder("stand-in-prompt");
    mStarted = folder + "/started";
    mGo = folder + "/go";
    mChosen = folder + "/chosen.fxb";
    const std::string script = folder + "/zenity";
    std::ofstream(script) << "#!/bin/sh\ntouch '" << mStarted << "'\nwhile [ ! -e '" << mGo
                          << "' ]; do sleep 0.02; done\necho '" << mChosen << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    mOldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    mWithIt = folder + ":" + mOldPath;
    mWithout = TestEnvironment::MakeFolder("only-xdotool");
    std::string xdotool;
    std::error_code alreadyThere;
    if (FindProgram("xdotool", &xdotool))
      std::filesystem::create_symlink(xdotool, mWithout + "/xdotool", alreadyThere);
  }
  ~StandInFilePrompt() { setenv("PATH", mOldPath.c_str(), 1); }

  const std::string& PathWithIt() const { return mWithIt; }
  const std::string& PathWithoutPrompts() const { return mWithout; }
  bool Started() const { return std::filesystem::exists(mStarted); }
  void Choose() const { std::ofstream(mGo) << "go"; }
  const std::string& Chosen() const { return mChosen; }

private:
  std::string mStarted, mGo, mChosen, mOldPath, mWithIt, mWithout;
};

class ModalRefreshTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { RegisterTestImages(); }

  void SetUp() override
  {
    if (!FindProgram("Xvfb") || !FindProgram("xdotool"))
      GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_TRUE(mServer.Start());
    mGraphics = new IGraphics(&mPlug, kTestWidth, kTestHeight, 0);
    mPlug.AttachGraphics(mGraphics);
    mGraphics->AttachBackground(kTestBackground, "back.png");
    mGraphics->AttachControl(
      new IBitmapControl(&mPlug, kKnobX, kKnobY, 0, mGraphics->LoadIBitmap(kTestKnob, "knob.png", 65)));
    void* handle = mGraphics->OpenWindow(nullptr);
    ASSERT_NE(handle, nullptr);
    mWindow = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(handle));
  }

  void TearDown() override
  {
    if (mGraphics && mGraphics->WindowIsOpen())
      mGraphics->CloseWindow();
  }

  // The GUI loop until the knob shows the frame.
  bool PumpUntilKnobShows(const User& user, int frame)
  {
    return WaitUntil([&] {
      mGraphics->Idle();
      return user.Pixel(mWindow, kKnobX + 10, kKnobY + 10) == KnobFramePixel(frame);
    });
  }

  XvfbServer mServer;
  TestPlug mPlug;
  IGraphics* mGraphics = nullptr; // owned by the plug-in once attached
  unsigned long mWindow = 0;
};

TEST_F(ModalRefreshTest, WhileAMenuABoxADialogOrAFilePromptIsOpenTheEditorFollowsOtherThreads)
{
  User user(mServer.Display());
  StandInFilePrompt prompt;
  IPopupMenu menu;
  menu.AddItem("One");
  menu.AddItem("Two");
  IDialog dialog("Setup", 300, 120);
  dialog.AddButton(IDialog::kIDOk, "OK", IRECT(200, 80, 280, 106), true);
  WDL_String file;

  WDL_String typed;

  struct Case
  {
    const char* mName;
    std::string mSearchPath;        // where programs are found meanwhile
    std::function<void()> mOpen;    // the GUI thread: blocks until it is closed
    std::function<bool()> mShows;   // the user sees it open
    std::function<void()> mClose;   // the user closes it
  };
  const Case cases[] = {
    {"menu", prompt.PathWithIt(), [&] { mGraphics->CreateIPopupMenu(menu, IRECT(20, 20, 80, 40)); },
     [&] { return user.MenuShows(); }, [] { User::Key("Escape"); }},
    {"message box", prompt.PathWithIt(), [&] { mGraphics->ShowMessageBox("Really?", "Question", IGraphics::kMB_YESNO); },
     [&] { return user.Focused("Question"); }, [] { User::Key("Return"); }},
    {"dialog", prompt.PathWithIt(), [&] { mGraphics->RunModalDialog(dialog); }, [&] { return user.Focused("Setup"); },
     [] { User::Key("Escape"); }},
    {"external file prompt", prompt.PathWithIt(), [&] { mGraphics->PromptForFile(&file, kFileOpen, nullptr, "fxb"); },
     [&] { return prompt.Started(); }, [&] { prompt.Choose(); }},
    {"the kit's path dialog", prompt.PathWithoutPrompts(),
     [&] { mGraphics->PromptForFile(&typed, kFileOpen, nullptr, "fxb"); }, [&] { return user.Focused("Open File"); },
     [] { User::Key("Escape"); }},
  };

  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mName);
    setenv("PATH", c.mSearchPath.c_str(), 1);
    mGraphics->SetParameterFromPlug(0, 0.0, true);
    ASSERT_TRUE(PumpUntilKnobShows(user, 1));

    // Another thread changes the parameter once the modal loop runs, and watches the
    // editor's window until it shows the change; only then does the user close it.
    std::atomic<bool> shownWhileOpen{false};
    std::thread other([&] {
      if (!WaitUntil(c.mShows))
        return c.mClose();
      mGraphics->SetParameterFromPlug(0, 1.0, true);
      shownWhileOpen = WaitUntil([&] { return user.Pixel(mWindow, kKnobX + 10, kKnobY + 10) == KnobFramePixel(65); });
      c.mClose();
    });
    c.mOpen();
    other.join();
    EXPECT_TRUE(shownWhileOpen);
  }
  EXPECT_EQ(std::string(file.Get()), prompt.Chosen());
  EXPECT_STREQ(typed.Get(), "");
}

} // namespace
