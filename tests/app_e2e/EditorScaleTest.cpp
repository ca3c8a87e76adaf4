// The program at the desktop's scale, as a user on a high-resolution screen meets it, on a
// private X server large enough for 200%: with Xft.dpi 192 the main window, its menu bar,
// the message box of the start without sound and the setup dialog are all at 200%; "Editor
// Size" 150% resizes the main window at once and is kept for the next start; GDK_SCALE wins
// over Xft.dpi.

#include <memory>
#include <string>
#include <utility>

#include "E2EFixture.h"
#include "app_rig/ScreenUser.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/dialog/KitDialogs.h"
#include "setup/SetupDialogLayout.h"
#include "support/HostWindow.h"
// Xlib after the kit: it defines macros such as Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr const char* kNoSoundTitles[] = {"No audio output!", "Cannot open audio stream!"};

struct Size
{
  int w = 0, h = 0;
  bool operator==(const Size&) const = default;
};

class EditorScaleE2E : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    if (!FindProgram("Xvfb") || !FindProgram("xdotool"))
      return;
    sXvfb = std::make_unique<XvfbServer>();
    if (!sXvfb->Start("2000x1500x24"))
      sXvfb.reset();
  }
  static void TearDownTestSuite() { sXvfb.reset(); }

  void SetUp() override
  {
    if (!sXvfb)
      GTEST_SKIP() << "Xvfb and xdotool are needed";
    mDisplay = XOpenDisplay(sXvfb->Display().c_str());
    ASSERT_NE(mDisplay, nullptr);
    mUser = std::make_unique<ScreenUser>(sXvfb->Display());
  }
  void TearDown() override
  {
    mProgram.reset();
    mUser.reset();
    if (mDisplay)
    {
      SetResources("");
      XCloseDisplay(mDisplay);
    }
  }

  // The X resource database as xrdb leaves it for the desktop's programs.
  void SetResources(const std::string& text)
  {
    XChangeProperty(mDisplay, DefaultRootWindow(mDisplay), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.c_str()), static_cast<int>(text.size()));
    XSync(mDisplay, False);
  }

  Size SizeOf(unsigned long window)
  {
    XWindowAttributes a{};
    return XGetWindowAttributes(mDisplay, window, &a) ? Size{a.width, a.height} : Size{};
  }

  // Starts the program in the folder (no audio server: it starts without sound) and waits
  // for its main window.
  unsigned long Start(const std::string& folder, const char* gdkScale = nullptr)
  {
    mProgram = std::make_unique<GantrixProcess>(folder, sXvfb->Display());
    if (gdkScale)
      mProgram->SetEnvironment("GDK_SCALE", gdkScale);
    EXPECT_TRUE(mProgram->Start());
    const unsigned long window = mProgram->WaitForWindow();
    EXPECT_NE(window, 0u) << mProgram->Process().Log();
    return window;
  }

  // The message box that says the program plays no sound, once it holds the keyboard; its
  // size, and what it says (from the line the program writes for it on standard error).
  std::pair<Size, std::string> NoSoundBox()
  {
    unsigned long box = 0;
    std::string title;
    WaitUntil([&] {
      for (const char* candidate : kNoSoundTitles)
        if ((box = mUser->FindWindow(candidate)) != 0)
        {
          title = candidate;
          return true;
        }
      return false;
    });
    if (!box || !mUser->WaitForKeyboard(box))
      return {};
    const Size size = SizeOf(box);
    std::string text;
    WaitUntil([&] {
      const std::string log = mProgram->Process().Log();
      const size_t at = log.find(title + ": ");
      if (at == std::string::npos)
        return false;
      const size_t end = log.find('\n', at);
      text = log.substr(at + title.size() + 2, end - at - title.size() - 2);
      return true;
    });
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
      text.replace(at, 2, "\n");
    mUser->Key("Return");
    mUser->WaitUntilGone(title);
    return {size, text};
  }

  static inline std::unique_ptr<XvfbServer> sXvfb;
  Display* mDisplay = nullptr;
  std::unique_ptr<ScreenUser> mUser;
  std::unique_ptr<GantrixProcess> mProgram;
};

TEST_F(EditorScaleE2E, XftDpi192OpensEverythingAt200AndEditorSize150ResizesAtOnceAndIsKept)
{
  SetResources("Xft.dpi:\t192\n");
  const std::string folder = TestEnvironment::MakeFolder("scale-200");
  unsigned long window = Start(folder);
  ASSERT_NE(window, 0u);
  // 1768 pixels wide, the menu bar of 48 over the editor's 1340.
  EXPECT_EQ(SizeOf(window), (Size{1768, 1340 + 48}));

  // The message box of the start without sound, at 200% of its layout.
  const auto [boxSize, boxText] = NoSoundBox();
  ASSERT_FALSE(boxText.empty()) << mProgram->Process().Log();
  const IDialog box = MakeMessageBox(boxText.c_str(), "", IGraphics::kMB_OK | IGraphics::kMB_ICONERROR);
  EXPECT_EQ(boxSize, (Size{2 * box.Width(), 2 * box.Height()}));

  // The setup dialog from the menu bar (its command at twice its place), at 200%.
  const ScreenUser::Point frame = mUser->Origin(window);
  ASSERT_TRUE(mUser->Click({frame.x + 80, frame.y + 24}));
  const ScreenUser::Window dialog = mUser->WaitForWindow(SetupDialogLayout::kTitle);
  ASSERT_NE(dialog, 0u) << mProgram->Process().Log();
  EXPECT_EQ(SizeOf(dialog), (Size{2 * DialogUnitsAcross(SetupDialogLayout::kWidth),
                                   2 * DialogUnitsDown(SetupDialogLayout::kHeight)}));
  ASSERT_TRUE(mUser->WaitForKeyboard(dialog));
  mUser->Key("Escape");
  ASSERT_TRUE(mUser->WaitUntilGone(SetupDialogLayout::kTitle));

  // Editor Size, 150%: the option menu's label in the editor (under the bar), the last item,
  // the fourth of its submenu; menus at 200% have items of 40 and separators of 14.
  ASSERT_TRUE(mUser->Click({frame.x + 300, frame.y + 48 + 130}));
  const ScreenUser::Window menu = mUser->WaitForMenu();
  ASSERT_NE(menu, 0u);
  const ScreenUser::Point main = mUser->Origin(menu);
  ASSERT_TRUE(Xdotool({"mousemove", std::to_string(main.x + 60), std::to_string(main.y + 4 + 15 * 40 + 5 * 14 + 20)}));
  ScreenUser::Window submenu = 0;
  ASSERT_TRUE(WaitUntil([&] { return (submenu = mUser->WaitForMenu()) != menu; }));
  const ScreenUser::Point sizes = mUser->Origin(submenu);
  ASSERT_TRUE(mUser->Click({sizes.x + 40, sizes.y + 4 + 3 * 40 + 20}));
  EXPECT_TRUE(WaitUntil([&] { return SizeOf(window) == Size{1326, 1005 + 36}; })) << SizeOf(window).w;
  EXPECT_NE(mProgram->ReadIni().find("[Editor]\nSize=150\n"), std::string::npos) << mProgram->ReadIni();
  EXPECT_EQ(mProgram->CloseAndWait(), 0) << mProgram->Process().Log();

  // The next start keeps the user's size over the desktop's.
  window = Start(folder);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(SizeOf(window), (Size{1326, 1005 + 36}));
  NoSoundBox();
  EXPECT_EQ(mProgram->CloseAndWait(), 0) << mProgram->Process().Log();
}

TEST_F(EditorScaleE2E, GdkScale2WinsOverXftDpi)
{
  SetResources("Xft.dpi:\t144\n");
  const unsigned long window = Start(TestEnvironment::MakeFolder("gdk-scale"), "2");
  ASSERT_NE(window, 0u);
  EXPECT_EQ(SizeOf(window), (Size{1768, 1340 + 48}));
  NoSoundBox();
  EXPECT_EQ(mProgram->CloseAndWait(), 0) << mProgram->Process().Log();
}

} // namespace
