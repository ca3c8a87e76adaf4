// The X11 window system at the editor's scale, under a private Xvfb: the scale the desktop
// states (GDK_SCALE, then Xft.dpi from the X resource database), the main window and its
// menu bar at that scale, a change of scale while it is open, the dialogs, lists and message
// boxes that follow it, and a screen too small for the scale.

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "XvfbServer.h"
#include "kit/graphics/EditorScale.h"
#include "kit/graphics/dialog/KitDialogs.h"
#include "kit/platform/Spawn.h"
#include "kit_graphics/GraphicsFixture.h"

// Xlib after the kit: it defines macros such as Bool.
#include "support/HostWindow.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int kList = 40008;

// GDK_SCALE as the test sets it, put back as it was afterwards.
class GdkScale
{
public:
  explicit GdkScale(const char* value)
  {
    if (const char* was = std::getenv("GDK_SCALE"))
      mWas = was;
    if (value)
      setenv("GDK_SCALE", value, 1);
    else
      unsetenv("GDK_SCALE");
  }
  ~GdkScale()
  {
    if (mWas)
      setenv("GDK_SCALE", mWas->c_str(), 1);
    else
      unsetenv("GDK_SCALE");
  }

private:
  std::optional<std::string> mWas;
};

struct WindowSize
{
  int mWidth = 0, mHeight = 0, mY = 0;
  bool operator==(const WindowSize&) const = default;
};

class X11ScaleTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { RegisterTestImages(); }

  // A screen where the editor fits at 200% with its menu bar, unless a test wants less.
  virtual const char* Screen() const { return "2000x1500x24"; }

  void SetUp() override
  {
    if (!FindProgram("Xvfb") || !FindProgram("xdotool"))
      GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_TRUE(mServer.Start(Screen()));
    mDisplay = XOpenDisplay(mServer.Display().c_str());
    ASSERT_NE(mDisplay, nullptr);
    mGraphics = new IGraphics(&mPlug, kTestWidth, kTestHeight, 0);
    mPlug.AttachGraphics(mGraphics);
    mGraphics->AttachBackground(kTestBackground, "back.png");
  }

  void TearDown() override
  {
    Close();
    if (mDisplay)
      XCloseDisplay(mDisplay);
  }

  // The X resource database on the root window, as xrdb leaves it for the desktop's programs.
  void SetResources(const std::string& text)
  {
    XChangeProperty(mDisplay, DefaultRootWindow(mDisplay), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.c_str()), static_cast<int>(text.size()));
    XSync(mDisplay, False);
  }

  bool PumpUntil(const std::function<bool()>& done)
  {
    return WaitUntil([&] {
      mGraphics->Idle();
      return done();
    });
  }

  WindowSize SizeOf(Window window)
  {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(mDisplay, window, &a))
      return {};
    return {a.width, a.height, a.y};
  }

  // Opens the program's main window on a connection of its own (which reads the desktop
  // anew) and waits until the editor shows; the frame window, and the editor in editor.
  Window OpenMainWindow(const IMainWindowOptions& options, Window* editor)
  {
    void* handle = mGraphics->OpenMainWindow(options);
    *editor = static_cast<Window>(reinterpret_cast<uintptr_t>(handle));
    if (!handle || !PumpUntil([&] {
          XWindowAttributes a{};
          return XGetWindowAttributes(mDisplay, *editor, &a) && a.map_state == IsViewable;
        }))
      return 0;
    Window root = 0, frame = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(mDisplay, *editor, &root, &frame, &children, &count))
      return 0;
    if (children)
      XFree(children);
    return frame;
  }

  void Close()
  {
    if (mGraphics && mGraphics->WindowIsOpen())
      mGraphics->CloseWindow();
    if (mGraphics)
      mGraphics->ClosePlatform();
  }

  // The viewable override-redirect windows (the kit's menus).
  std::vector<IRECT> MenuWindows(Display* display)
  {
    std::vector<IRECT> result;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i)
    {
      XWindowAttributes a{};
      if (XGetWindowAttributes(display, children[i], &a) && a.override_redirect && a.map_state == IsViewable)
        result.push_back(IRECT(a.x, a.y, a.x + a.width, a.y + a.height));
    }
    if (children)
      XFree(children);
    return result;
  }

  // The window that holds the keyboard once it is titled so; 0 after kHungTestLimit.
  static Window WaitForFocus(Display* display, const std::string& title)
  {
    Window found = 0;
    WaitUntil([&] {
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(display, &focus, &revert);
      char* name = nullptr;
      found = focus > PointerRoot && XFetchName(display, focus, &name) && name && title == name ? focus : 0;
      if (name)
        XFree(name);
      return found != 0;
    });
    return found;
  }

  XvfbServer mServer;
  Display* mDisplay = nullptr;
  TestPlug mPlug;
  IGraphics* mGraphics = nullptr;
};

TEST_F(X11ScaleTest, GdkScaleThenXftDpiSetTheScaleTheMainWindowOpensAt)
{
  struct Case
  {
    const char* resources;
    const char* gdkScale;
    int percent;
  };
  const Case cases[] = {
    {"Xft.antialias:\t1\nXft.dpi:\t192\n", nullptr, 200},
    {"Xft.dpi:\t144\n", "2", 200},    // GDK_SCALE wins
    {"Xft.dpi:\t144\n", "zero", 150}, // a GDK_SCALE that says nothing leaves it to Xft.dpi
    {"Xft.dpi:\t120\n", nullptr, 125},
    {"Xft.dpi:\tlarge\n", nullptr, 100},
    {"*background:\tgrey\n", nullptr, 100},
    {"Xft.dpi:\t960\n", nullptr, 200}, // 1000% is 300%, which this screen fits only at 200%
  };
  IMainWindowOptions options;
  options.mTitle = "Gantrix";
  options.mMenuBar = {{40006, "Audio/MIDI Setup..."}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.resources) + " GDK_SCALE=" + (c.gdkScale ? c.gdkScale : "(none)"));
    SetResources(c.resources);
    const GdkScale gdkScale(c.gdkScale);
    Window editor = 0;
    const Window frame = OpenMainWindow(options, &editor);
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(mGraphics->ScalePercent(), c.percent);
    const int width = EditorScale::ToPixels(884, c.percent);
    const int height = EditorScale::ToPixels(670, c.percent);
    const int bar = EditorScale::ToPixels(24, c.percent);
    EXPECT_EQ(SizeOf(frame), (WindowSize{width, height + bar, SizeOf(frame).mY}));
    EXPECT_EQ(SizeOf(editor), (WindowSize{width, height, bar}));
    Close();
  }
}

TEST_F(X11ScaleTest, AChangeOfScaleResizesTheMainWindowAtOnceAndItsDialogsFollow)
{
  SetResources("");
  const GdkScale gdkScale(nullptr);
  int result = 0;
  int picked = -1;
  WindowSize dialogSize;
  IMainWindowOptions options;
  options.mTitle = "Gantrix";
  options.mMenuBar = {{40006, "Audio/MIDI Setup..."}};
  options.mOnMenuCommand = [&](int) {
    IDialog dialog("Audio / MIDI Setup", 330, 200);
    dialog.AddDropDownList(kList, IRECT(30, 40, 180, 62));
    dialog.AddButton(IDialog::kIDOk, "OK", IRECT(160, 150, 240, 176), true);
    dialog.SetHandlers(
      [](IDialog& d) {
        d.AddString(kList, "PulseAudio");
        d.AddString(kList, "JACK");
        d.SetCurSel(kList, 0);
      },
      [&](IDialog& d, int control, IDialog::ENotification) {
        if (control == kList)
          picked = d.GetCurSel(kList);
        else
          d.EndDialog(control);
      });
    result = mGraphics->RunModalDialog(dialog);
  };
  Window editor = 0;
  const Window frame = OpenMainWindow(options, &editor);
  ASSERT_NE(frame, 0u);
  ASSERT_EQ(mGraphics->ScalePercent(), 100);
  EXPECT_EQ(SizeOf(editor), (WindowSize{884, 670, 24}));

  mGraphics->SetUserScale(150);
  EXPECT_TRUE(PumpUntil([&] { return SizeOf(editor) == WindowSize{1326, 1005, 36}; }));
  EXPECT_EQ(SizeOf(frame).mWidth, 1326);
  EXPECT_EQ(SizeOf(frame).mHeight, 1005 + 36);
  // The window shows the picture at its new size.
  mGraphics->Tick();
  mGraphics->GetPlatform()->Sync();
  XImage* image = XGetImage(mDisplay, editor, 1200, 900, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(0xFF000000u | (XGetPixel(image, 0, 0) & 0xFFFFFF), mGraphics->GetFrameBuffer().Pixel(1200, 900));
  XDestroyImage(image);

  // The setup dialog, its list and its button at 150%, clicked where they are drawn.
  std::thread user([&] {
    Display* display = XOpenDisplay(mServer.Display().c_str());
    const Window dialog = WaitForFocus(display, "Audio / MIDI Setup");
    if (dialog)
    {
      XWindowAttributes a{};
      XGetWindowAttributes(display, dialog, &a);
      dialogSize = {a.width, a.height, 0};
      Xdotool({"mousemove", "--window", Hex(dialog), "100", "75", "click", "1"});
      std::vector<IRECT> menus;
      if (WaitUntil([&] { return !(menus = MenuWindows(display)).empty(); }))
      {
        // Two items of 30 pixels with a frame of two: the second one's middle.
        EXPECT_EQ(menus[0].H(), 3 * 2 + 2 * 30);
        Xdotool({"mousemove", std::to_string(menus[0].L + 30), std::to_string(menus[0].T + 4 + 30 + 15), "click", "1"});
        WaitUntil([&] { return MenuWindows(display).empty(); });
      }
      Xdotool({"mousemove", "--window", Hex(dialog), "300", "245", "click", "1"});
    }
    else
    {
      ADD_FAILURE() << "the dialog did not take the keyboard";
      mGraphics->CancelModal();
    }
    XCloseDisplay(display);
  });
  ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(frame), "45", "15", "click", "1"}));
  EXPECT_TRUE(PumpUntil([&] { return result != 0; }));
  user.join();
  EXPECT_EQ(dialogSize, (WindowSize{495, 300, 0}));
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(result, IDialog::kIDOk);

  // A message box as large as its layout at 150%.
  WindowSize boxSize;
  std::thread answer([&] {
    Display* display = XOpenDisplay(mServer.Display().c_str());
    if (const Window box = WaitForFocus(display, "Scaled"))
    {
      XWindowAttributes a{};
      XGetWindowAttributes(display, box, &a);
      boxSize = {a.width, a.height, 0};
      Xdotool({"key", "Return"});
    }
    else
    {
      mGraphics->CancelModal();
    }
    XCloseDisplay(display);
  });
  const char* text = "The box is drawn at the editor's scale.";
  EXPECT_EQ(mGraphics->ShowMessageBox(text, "Scaled", IGraphics::kMB_OK), IGraphics::kIDOK);
  answer.join();
  const IDialog layout = MakeMessageBox(text, "Scaled", IGraphics::kMB_OK);
  EXPECT_EQ(boxSize, (WindowSize{EditorScale::ToPixels(layout.Width(), 150), EditorScale::ToPixels(layout.Height(), 150), 0}));
}

class X11SmallScreenTest : public X11ScaleTest
{
protected:
  const char* Screen() const override { return "1280x1024x24"; }
};

TEST_F(X11SmallScreenTest, AScreenTooSmallForTheScaleGetsTheLargestStepThatFits)
{
  SetResources("Xft.dpi:\t192\n");
  const GdkScale gdkScale(nullptr);
  IMainWindowOptions options;
  options.mTitle = "Gantrix";
  Window editor = 0;
  const Window frame = OpenMainWindow(options, &editor);
  ASSERT_NE(frame, 0u);
  // 150% would be 1326 pixels wide: 125% is the largest that fits.
  EXPECT_EQ(mGraphics->ScalePercent(), 125);
  EXPECT_EQ(SizeOf(editor), (WindowSize{1105, 838, 30}));
  // Once: the following ticks leave it so.
  for (int i = 0; i < 5; ++i)
    mGraphics->Idle();
  EXPECT_EQ(mGraphics->ScalePercent(), 125);
  EXPECT_EQ(SizeOf(editor), (WindowSize{1105, 838, 30}));
}

} // namespace
