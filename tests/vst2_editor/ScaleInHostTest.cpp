// The plug-in library's editor at a scale inside a host, on a private Xvfb large enough for
// 200%: the rectangle the host asks for follows the scale (the user's, else the desktop's),
// the window shows the picture of the 2x renditions (a mirror of the same build drawn
// headless at 200% shows the same pixels), and "Editor Size" picked while the editor is open
// resizes it at once and asks the host to size its window so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit/platform/IniFile.h"
#include "kit_graphics_x11/XvfbServer.h"
#include "vst2/VstGantrix.h"
#include "vst2/VstTestSupport.h"
// Xlib after the kit: it defines macros such as Bool.
#include "support/HostWindow.h"
#include <X11/Xatom.h>

namespace {

std::string IniPath()
{
  return std::string(std::getenv("XDG_CONFIG_HOME")) + "/MoorvaleZozev/gantrix.ini";
}

void WriteIni(const std::string& text)
{
  std::filesystem::create_directories(std::filesystem::path(IniPath()).parent_path());
  std::ofstream(IniPath(), std::ios::trunc) << text;
}

std::pair<int, int> EditorRect(VstHostEffect& effect)
{
  ERect* rect = nullptr;
  if (effect.Dispatch(kEffEditGetRect, 0, 0, &rect) != 1 || !rect)
    return {0, 0};
  return {rect->right - rect->left, rect->bottom - rect->top};
}

class ScaleInHostTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    if (FindProgram("Xvfb") && FindProgram("xdotool"))
    {
      sServer = std::make_unique<XvfbServer>();
      if (!sServer->Start("2000x1500x24"))
        sServer.reset();
    }
  }
  static void TearDownTestSuite() { sServer.reset(); }

  void SetUp() override
  {
    if (!sServer)
      GTEST_SKIP() << "Xvfb and xdotool are needed";
    mDisplay = XOpenDisplay(sServer->Display().c_str());
    ASSERT_NE(mDisplay, nullptr);
  }
  void TearDown() override
  {
    mEffect.reset();
    mHost.reset();
    if (mDisplay)
      XCloseDisplay(mDisplay);
  }

  void SetResources(const std::string& text)
  {
    XChangeProperty(mDisplay, DefaultRootWindow(mDisplay), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.c_str()), static_cast<int>(text.size()));
    XSync(mDisplay, False);
  }

  std::pair<int, int> SizeOf(Window window)
  {
    XWindowAttributes a{};
    return XGetWindowAttributes(mDisplay, window, &a) ? std::make_pair(a.width, a.height) : std::make_pair(0, 0);
  }

  // As a host does: asks for the rectangle, makes its window of that size, opens the editor
  // in it; the editor's window, or 0.
  Window OpenInHost()
  {
    const auto [width, height] = EditorRect(*mEffect);
    mHost = std::make_unique<HostWindow>(width, height);
    if (!mHost->Ok() || mEffect->Dispatch(kEffEditOpen, 0, 0, mHost->Parent()) != 1)
      return 0;
    const std::vector<Window> children = mHost->Children();
    return children.size() == 1 ? children[0] : 0;
  }

  static std::unique_ptr<XvfbServer> sServer;
  Display* mDisplay = nullptr;
  std::unique_ptr<VstHostEffect> mEffect;
  std::unique_ptr<HostWindow> mHost;
};

std::unique_ptr<XvfbServer> ScaleInHostTest::sServer;

TEST_F(ScaleInHostTest, TheUsersSizeSetsTheRectangleThePictureAndAChangeWhileOpenResizesTheHost)
{
  SetResources("");
  WriteIni("[Editor]\nSize=200\n");
  mEffect = StartGantrix();
  ASSERT_TRUE(mEffect->IsOpen());
  EXPECT_EQ(EditorRect(*mEffect), std::make_pair(1768, 1340));
  const Window editor = OpenInHost();
  ASSERT_NE(editor, 0u);
  EXPECT_EQ(SizeOf(editor), std::make_pair(1768, 1340));
  // The host heard the right size first: it is not asked to change it.
  mEffect->Dispatch(kEffEditIdle);
  EXPECT_TRUE(mEffect->SizeWindowRequests().empty());

  // A mirror of the same build, drawn headless at the scale the same settings give.
  IPlugVST* mirrorForm = MakeVstGantrix(&VstHostEffect::HostCallback, "ScaleInHostTest");
  ASSERT_NE(mirrorForm, nullptr);
  IPlugBase* mirrorPlug = mirrorForm->Plug();
  VstHostEffect mirror(mirrorForm->GetAEffect());
  mirror.Start(44100.0, 512);
  IGraphics* mirrorGraphics = mirrorPlug->GetGUI();
  IGraphicsHeadless::Install(mirrorGraphics);
  ASSERT_NE(mirrorGraphics->OpenWindow(nullptr), nullptr);
  mirror.Dispatch(kEffEditIdle); // as the library's host did
  ASSERT_EQ(mirrorGraphics->ScalePercent(), 200);
  // What its host left for the next tick, then the whole picture.
  mirrorGraphics->Tick();
  mirrorGraphics->DrawAll();
  const FrameBuffer& expected = mirrorGraphics->GetFrameBuffer();
  const std::vector<uint32_t> picture(expected.Data(), expected.Data() + static_cast<size_t>(1768) * 1340);
  EXPECT_TRUE(WaitUntil([&] { return mHost->Pixels(editor) == picture; })) << "the window shows another picture";

  // Editor Size, 150%: the last item of the option menu, then the fourth of its submenu.
  ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(editor), "300", "130", "click", "1"}));
  std::vector<HostWindow::Rect> menus;
  ASSERT_TRUE(WaitUntil([&] { return (menus = mHost->MenuWindows()).size() == 1; }));
  const HostWindow::Rect main = menus[0];
  // At 200%: items of 40 pixels, separators of 14, a frame of 2; Editor Size lies after 15
  // items and 5 separators.
  ASSERT_EQ(main.h, 3 * 2 + 16 * 40 + 5 * 14);
  ASSERT_TRUE(Xdotool({"mousemove", std::to_string(main.x + 60), std::to_string(main.y + 4 + 15 * 40 + 5 * 14 + 20)}));
  ASSERT_TRUE(WaitUntil([&] { return (menus = mHost->MenuWindows()).size() == 2; }));
  const HostWindow::Rect sizes = menus[0] == main ? menus[1] : menus[0];
  ASSERT_TRUE(Xdotool({"mousemove", std::to_string(sizes.x + 40), std::to_string(sizes.y + 4 + 3 * 40 + 20), "click",
                       "1"}));

  // The editor resizes itself at once; the host hears of it at its next idle request and
  // its window follows.
  EXPECT_TRUE(WaitUntil([&] { return SizeOf(editor) == std::make_pair(1326, 1005); }));
  EXPECT_TRUE(WaitUntil([&] {
    mEffect->Dispatch(kEffEditIdle);
    return !mEffect->SizeWindowRequests().empty();
  }));
  const std::vector<std::pair<int, int>> asked = {{1326, 1005}};
  EXPECT_EQ(mEffect->SizeWindowRequests(), asked);
  EXPECT_EQ(EditorRect(*mEffect), std::make_pair(1326, 1005));
  EXPECT_EQ(IniGetString(IniPath(), "Editor", "Size", ""), "150");
  mEffect->Dispatch(kEffEditClose);
  mirror.Close();
}

TEST_F(ScaleInHostTest, WithoutAChoiceTheDesktopsScaleSetsTheRectangleBeforeTheEditorOpens)
{
  WriteIni("");
  SetResources("Xft.dpi:\t192\n");
  mEffect = StartGantrix();
  ASSERT_TRUE(mEffect->IsOpen());
  EXPECT_EQ(EditorRect(*mEffect), std::make_pair(1768, 1340));
  const Window editor = OpenInHost();
  ASSERT_NE(editor, 0u);
  EXPECT_EQ(SizeOf(editor), std::make_pair(1768, 1340));
  mEffect->Dispatch(kEffEditClose);
  SetResources("");
}

} // namespace
