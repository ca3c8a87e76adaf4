// The X11 window system under a private Xvfb: the editor window, its picture, clicks from
// xdotool, pop-up menus, text entry, message boxes, embedding in a host's window, and
// placing on the primary monitor.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

#include "XvfbServer.h"
#include "kit/graphics/IPopupMenu.h"
#include "kit/graphics/backends/x11/IGraphicsX11.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/graphics/controls/ISwitchControl.h"
#include "kit/graphics/controls/ITextControl.h"
#include "kit/graphics/dialog/DialogLook.h"
#include "kit/platform/Spawn.h"
#include "kit_graphics/GraphicsFixture.h"
#include "support/TestEnvironment.h"

// Xlib after the kit: it defines macros such as Bool.
#include "support/HostWindow.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace {

class EntryProbe : public IControl
{
public:
  EntryProbe(IPlugBase* plug, const IRECT& rect) : IControl(plug, rect) { mTextEntryLength = 27; }
  bool Draw(IGraphics*) override { return true; }
  void TextFromTextEntry(const char* text) override { mCommitted.push_back(text); }
  std::vector<std::string> mCommitted;
};

class MenuProbe : public IControl
{
public:
  MenuProbe(IPlugBase* plug, const IRECT& rect, IPopupMenu* menu) : IControl(plug, rect), mMenu(menu) {}
  bool Draw(IGraphics*) override { return true; }
  void OnMouseDown(int, int, const IMouseMod&) override
  {
    IPopupMenu* picked = GetGUI()->CreateIPopupMenu(*mMenu, mRECT);
    mPickedMenu = picked;
    mPickedIndex = picked ? picked->GetChosenItemIdx() : -1;
    ++mShown;
  }
  IPopupMenu* mMenu;
  IPopupMenu* mPickedMenu = nullptr;
  int mPickedIndex = -1;
  int mShown = 0;
};

// The window holding the keyboard; 0 when none does (or the one under the pointer).
Window FocusedWindow(Display* display)
{
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus > PointerRoot ? focus : 0;
}

bool Titled(Display* display, Window window, const std::string& title)
{
  char* name = nullptr;
  const bool titled = window && XFetchName(display, window, &name) && name && title == name;
  if (name)
    XFree(name);
  return titled;
}

// The window of that title once it holds the keyboard; 0 when none did in kHungTestLimit.
Window WaitForFocusedWindow(Display* display, const std::string& title)
{
  Window found = 0;
  WaitUntil([&] {
    const Window focus = FocusedWindow(display);
    found = Titled(display, focus, title) ? focus : 0;
    return found != 0;
  });
  return found;
}

uint32_t ScreenPixel(Display* display, int x, int y)
{
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image)
    return 0;
  const uint32_t pixel = 0xFF000000u | static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return pixel;
}

constexpr uint32_t Pixel(const IColor& color)
{
  return 0xFF000000u | static_cast<uint32_t>(color.R << 16 | color.G << 8 | color.B);
}

// The user's own connection to the server, closed when it goes.
using UserDisplay = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

class X11WindowTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { RegisterTestImages(); }

  void SetUp() override
  {
    if (!FindProgram("Xvfb") || !FindProgram("xdotool"))
      GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_TRUE(mServer.Start());
    mDisplay = XOpenDisplay(mServer.Display().c_str());
    ASSERT_NE(mDisplay, nullptr);
    mGraphics = new IGraphics(&mPlug, kTestWidth, kTestHeight, 0);
    mPlug.AttachGraphics(mGraphics);
    mGraphics->AttachBackground(kTestBackground, "back.png");
  }

  void TearDown() override
  {
    if (mGraphics && mGraphics->WindowIsOpen())
      mGraphics->CloseWindow();
    if (mDisplay)
      XCloseDisplay(mDisplay);
  }

  // Runs the GUI loop until done(), or kHungTestLimit passes.
  bool PumpUntil(const std::function<bool()>& done)
  {
    return WaitUntil([&] {
      mGraphics->Idle();
      return done();
    });
  }

  // Opens the window and waits until it shows the frame buffer.
  unsigned long Open(void* parent = nullptr)
  {
    void* handle = mGraphics->OpenWindow(parent);
    EXPECT_NE(handle, nullptr);
    const auto window = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(handle));
    EXPECT_TRUE(PumpUntil([&] {
      XWindowAttributes attributes{};
      return XGetWindowAttributes(mDisplay, window, &attributes) && attributes.map_state == IsViewable;
    }));
    // What was put before the window became viewable did not reach the screen: all of it
    // once more, and a round trip, after which the server shows it.
    mGraphics->SetAllDirty();
    mGraphics->Tick();
    mGraphics->GetPlatform()->Sync();
    return window;
  }

  UserDisplay ConnectUser() { return UserDisplay(XOpenDisplay(mServer.Display().c_str()), &XCloseDisplay); }

  // A user thread that waited in vain ends the modal loop the test's thread is blocked in,
  // so that the test fails instead of hanging.
  void GiveUp(const std::string& what)
  {
    ADD_FAILURE() << what;
    mGraphics->CancelModal();
  }

  // Opens the program's main window and waits until its editor shows; the top-level frame
  // window (0 when it did not show), and the editor's window in editor.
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

  // The viewable override-redirect windows (the kit's menus), in stacking order.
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

  // Waits (on another connection) until `count` menus show; none when they did not.
  std::vector<IRECT> WaitForMenus(Display* display, size_t count)
  {
    std::vector<IRECT> menus;
    return WaitUntil([&] { return (menus = MenuWindows(display)).size() >= count; }) ? menus : std::vector<IRECT>();
  }

  XvfbServer mServer;
  Display* mDisplay = nullptr;
  TestPlug mPlug;
  IGraphics* mGraphics = nullptr;
};

TEST_F(X11WindowTest, WindowShowsTheFrameBufferAndTakesClicks)
{
  const IBitmap knob = mGraphics->LoadIBitmap(kTestKnob, "knob.png", 65);
  const IBitmap two = mGraphics->LoadIBitmap(kTestSwitch2, "switch2.png", 2);
  auto* knobControl = new IBitmapControl(&mPlug, 300, 200, 0, knob);
  auto* sw = new ISwitchControl(&mPlug, 500, 400, 3, two);
  mGraphics->AttachControl(knobControl);
  mGraphics->AttachControl(sw);
  mGraphics->AttachControl(new ITextControl(&mPlug, IRECT(20, 20, 200, 40), IText(15, &COLOR_WHITE, "Arial"), "Gantrix"));
  knobControl->SetValueFromPlug(0.5);

  const unsigned long window = Open();
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(mDisplay, window, &attributes));
  EXPECT_EQ(attributes.width, 884);
  EXPECT_EQ(attributes.height, 670);

  // A screenshot of the window equals the frame buffer.
  const std::string shot = TestEnvironment::MakeFolder("shot") + "/window.rgb";
  ASSERT_EQ(RunProgram({"import", "-window", Hex(window), "-depth", "8", "rgb:" + shot}, false).mExitCode, 0);
  std::ifstream file(shot, std::ios::binary);
  const std::vector<unsigned char> rgb((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(rgb.size(), size_t{884} * 670 * 3);
  const FrameBuffer& fb = mGraphics->GetFrameBuffer();
  int differences = 0;
  for (int y = 0; y < 670; ++y)
    for (int x = 0; x < 884; ++x)
    {
      const uint32_t p = fb.Pixel(x, y);
      const unsigned char* s = &rgb[(static_cast<size_t>(y) * 884 + x) * 3];
      differences += (s[0] != ((p >> 16) & 0xFF) || s[1] != ((p >> 8) & 0xFF) || s[2] != (p & 0xFF)) ? 1 : 0;
    }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(fb.Pixel(310, 210), KnobFramePixel(33));

  // A click from xdotool reaches the switch under it and changes its parameter.
  ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(window), "505", "405", "click", "1"}));
  EXPECT_TRUE(PumpUntil([&] { return sw->GetValue() == 1.0; }));
  EXPECT_EQ(mPlug.GetParam(3)->Value(), 1.0);
  EXPECT_TRUE(PumpUntil([&] { return mGraphics->GetFrameBuffer().Pixel(505, 405) == 0xFFFFFFFFu; }));
}

TEST_F(X11WindowTest, PopupMenuOpensAtTheAnchorAndReturnsThePick)
{
  IPopupMenu menu;
  menu.AddItem("First");
  menu.AddItem("Second", -1, IPopupMenuItem::kChecked);
  menu.AddSeparator();
  auto* sub = new IPopupMenu;
  sub->AddItem("Inner A");
  sub->AddItem("Inner B");
  menu.AddItem("More", sub);
  menu.AddItem("Disabled", -1, IPopupMenuItem::kDisabled);
  auto* probe = new MenuProbe(&mPlug, IRECT(100, 100, 180, 120), &menu);
  mGraphics->AttachControl(probe);
  const unsigned long window = Open();

  // Items are 20 pixels high from 2 pixels below the menu's top; separators 7.
  constexpr int kFirstItemCentre = 12;
  std::vector<IRECT> seen;
  std::thread user([&] {
    UserDisplay display = ConnectUser();
    seen = WaitForMenus(display.get(), 1);
    if (seen.empty())
      return GiveUp("no menu showed");
    Xdotool({"mousemove", std::to_string(seen[0].L + 20), std::to_string(seen[0].T + kFirstItemCentre + 20), "click", "1"});
  });
  ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(window), "120", "110", "click", "1"}));
  EXPECT_TRUE(PumpUntil([&] { return probe->mShown == 1; }));
  user.join();
  ASSERT_EQ(seen.size(), 1u);
  // The window lies at the screen's origin (no window manager): the menu's corner is the
  // anchor's left-bottom corner.
  EXPECT_EQ(seen[0].L, 100);
  EXPECT_EQ(seen[0].T, 120);
  EXPECT_EQ(probe->mPickedMenu, &menu);
  EXPECT_EQ(probe->mPickedIndex, 1);

  // Through the submenu.
  std::thread user2([&] {
    UserDisplay display = ConnectUser();
    std::vector<IRECT> menus = WaitForMenus(display.get(), 1);
    if (menus.empty())
      return GiveUp("no menu showed");
    const int subY = menus[0].T + kFirstItemCentre + 2 * 20 + 7;
    Xdotool({"mousemove", std::to_string(menus[0].L + 20), std::to_string(subY)});
    menus = WaitForMenus(display.get(), 2);
    if (menus.size() != 2)
      return GiveUp("the submenu did not show");
    Xdotool({"mousemove", std::to_string(menus[1].L + 20), std::to_string(menus[1].T + kFirstItemCentre + 20), "click",
             "1"});
  });
  ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(window), "120", "110", "click", "1"}));
  EXPECT_TRUE(PumpUntil([&] { return probe->mShown == 2; }));
  user2.join();
  EXPECT_EQ(probe->mPickedMenu, sub);
  EXPECT_EQ(probe->mPickedIndex, 1);

  // A click on the disabled item picks nothing; Escape dismisses. The key goes once the
  // first item lights up under the pointer: the menu handled the click before that move and
  // is still open.
  std::thread user3([&] {
    UserDisplay display = ConnectUser();
    const std::vector<IRECT> menus = WaitForMenus(display.get(), 1);
    if (menus.empty())
      return GiveUp("no menu showed");
    const int x = menus[0].L + 20;
    Xdotool({"mousemove", std::to_string(x), std::to_string(menus[0].T + kFirstItemCentre + 3 * 20 + 7), "click", "1"});
    const int firstY = menus[0].T + kFirstItemCentre;
    Xdotool({"mousemove", std::to_string(x), std::to_string(firstY)});
    if (!WaitUntil([&] { return ScreenPixel(display.get(), x, firstY) == Pixel(kHighlight); }))
      return GiveUp("the menu did not light the item under the pointer");
    Xdotool({"key", "Escape"});
  });
  ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(window), "120", "110", "click", "1"}));
  EXPECT_TRUE(PumpUntil([&] { return probe->mShown == 3; }));
  user3.join();
  EXPECT_EQ(probe->mPickedMenu, nullptr);
  EXPECT_TRUE(MenuWindows(mDisplay).empty());
}

TEST_F(X11WindowTest, TextEntryCommitsOnEnterAndCancelsOnEscape)
{
  auto* probe = new EntryProbe(&mPlug, IRECT(16, 98, 240, 114));
  mGraphics->AttachControl(probe);
  const unsigned long window = Open();
  IText style(15, &COLOR_WHITE, "Arial");
  // Without a window manager the editor's window takes the keyboard for the entry.
  auto keyboardAtEntry = [&] { return FocusedWindow(mDisplay) == window; };

  mGraphics->CreateTextEntry(probe, style, probe->GetRECT(), "Lead");
  ASSERT_TRUE(PumpUntil(keyboardAtEntry));
  ASSERT_TRUE(Xdotool({"type", "--delay", "20", " Bass"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  EXPECT_TRUE(PumpUntil([&] { return !probe->mCommitted.empty(); }));
  EXPECT_EQ(probe->mCommitted, (std::vector<std::string>{"Lead Bass"}));

  mGraphics->CreateTextEntry(probe, style, probe->GetRECT(), "Keep");
  ASSERT_TRUE(PumpUntil(keyboardAtEntry));
  ASSERT_TRUE(Xdotool({"type", "--delay", "20", "xyz"}));
  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  EXPECT_TRUE(PumpUntil([&] { return !mGraphics->TextEntryActive(); }));
  EXPECT_EQ(probe->mCommitted.size(), 1u);
}

TEST_F(X11WindowTest, ChildWindowEmbedsInTheHostsWindow)
{
  const IBitmap two = mGraphics->LoadIBitmap(kTestSwitch2, "switch2.png", 2);
  auto* sw = new ISwitchControl(&mPlug, 40, 40, 3, two);
  mGraphics->AttachControl(sw);

  // The host's window, made on the host's own connection.
  const Window host = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 50, 60, 1000, 800, 0, 0, 0);
  XMapWindow(mDisplay, host);
  XSync(mDisplay, False);

  const unsigned long child = Open(reinterpret_cast<void*>(static_cast<uintptr_t>(host)));
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  ASSERT_TRUE(XQueryTree(mDisplay, child, &root, &parent, &children, &count));
  if (children)
    XFree(children);
  EXPECT_EQ(parent, host);
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(mDisplay, child, &attributes));
  EXPECT_EQ(attributes.width, 884);
  EXPECT_EQ(attributes.height, 670);

  ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(host), "45", "45", "click", "1"}));
  EXPECT_TRUE(PumpUntil([&] { return sw->GetValue() == 1.0; }));

  // The host destroys its window before it closes the editor: the error is only reported.
  XDestroyWindow(mDisplay, host);
  XSync(mDisplay, False);
  testing::internal::CaptureStderr();
  mGraphics->CloseWindow();
  mGraphics->Idle();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("X error"), std::string::npos);
}

TEST_F(X11WindowTest, MessageBoxAnswersFromTheKeyboard)
{
  Open();
  auto answerWith = [&](const char* key) {
    return std::thread([this, key] {
      // The box takes the keyboard once it shows.
      UserDisplay display = ConnectUser();
      if (!WaitForFocusedWindow(display.get(), "Question"))
        return GiveUp("the box did not take the keyboard");
      Xdotool({"key", key});
    });
  };
  std::thread no = answerWith("n");
  EXPECT_EQ(mGraphics->ShowMessageBox("Do you really want to overwrite\nthe current program?", "Question",
                                      IGraphics::kMB_YESNO),
            IGraphics::kIDNO);
  no.join();
  std::thread yes = answerWith("Return");
  EXPECT_EQ(mGraphics->ShowMessageBox("Again?", "Question", IGraphics::kMB_YESNO), IGraphics::kIDYES);
  yes.join();
}

} // namespace

namespace {

constexpr int kList = 40008;

TEST_F(X11WindowTest, MainWindowMenuBarOpensAModalDialogWithDropDownLists)
{
  int result = 0;
  int picked = -1;
  IMainWindowOptions options;
  options.mTitle = "Gantrix";
  options.mMenuBar = {{40006, "Audio/MIDI Setup..."}};
  options.mIcons.push_back({16, 16, std::vector<uint32_t>(256, 0xFF336699u)});
  options.mOnMenuCommand = [&](int id) {
    IDialog dialog("Audio / MIDI Setup", 330, 200);
    dialog.AddLabel("Driver Type", IRECT(30, 20, 150, 36));
    dialog.AddDropDownList(kList, IRECT(30, 40, 180, 62));
    dialog.AddButton(IDialog::kIDOk, "OK", IRECT(160, 150, 240, 176), true);
    dialog.AddButton(IDialog::kIDCancel, "Cancel", IRECT(246, 150, 320, 176));
    dialog.SetHandlers(
      [](IDialog& d) {
        d.AddString(kList, "DirectSound");
        d.AddString(kList, "ASIO");
        d.SetCurSel(kList, 0);
      },
      [&](IDialog& d, int control, IDialog::ENotification) {
        if (control == kList)
          picked = d.GetCurSel(kList);
        else
          d.EndDialog(control);
      });
    if (id == 40006)
      result = mGraphics->RunModalDialog(dialog);
  };
  Window editor = 0;
  const Window frame = OpenMainWindow(options, &editor);
  ASSERT_NE(frame, 0u);

  // The editor lies under the menu bar of a top-level window titled "Gantrix".
  char* title = nullptr;
  ASSERT_TRUE(XFetchName(mDisplay, frame, &title));
  EXPECT_STREQ(title, "Gantrix");
  XFree(title);
  XWindowAttributes frameAttributes{}, editorAttributes{};
  XGetWindowAttributes(mDisplay, frame, &frameAttributes);
  XGetWindowAttributes(mDisplay, editor, &editorAttributes);
  EXPECT_EQ(frameAttributes.width, 884);
  EXPECT_GT(editorAttributes.y, 0);
  EXPECT_EQ(frameAttributes.height, 670 + editorAttributes.y);
  EXPECT_EQ(editorAttributes.height, 670);
  // A second start of the program finds this window by its title.
  EXPECT_TRUE(RaiseTopLevelWindow("Gantrix"));
  EXPECT_FALSE(RaiseTopLevelWindow("Gantrix 2"));

  std::thread user([&] {
    UserDisplay display = ConnectUser();
    const Window dialog = WaitForFocusedWindow(display.get(), "Audio / MIDI Setup");
    if (!dialog)
      return GiveUp("the dialog did not take the keyboard");
    Xdotool({"mousemove", "--window", Hex(dialog), "60", "50", "click", "1"});
    const std::vector<IRECT> menus = WaitForMenus(display.get(), 1);
    if (menus.empty())
      return GiveUp("the list did not open");
    Xdotool({"mousemove", std::to_string(menus[0].L + 20), std::to_string(menus[0].T + 32), "click", "1"});
    // Once the menu is gone it has handled the pick and let go of the pointer: the next
    // click reaches the dialog.
    if (!WaitUntil([&] { return MenuWindows(display.get()).empty(); }))
      return GiveUp("the list stayed open");
    Xdotool({"mousemove", "--window", Hex(dialog), "200", "160", "click", "1"});
  });
  ASSERT_TRUE(Xdotool({"mousemove", "--window", Hex(frame), "30", "10", "click", "1"}));
  EXPECT_TRUE(PumpUntil([&] { return result != 0; }));
  user.join();
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(result, IDialog::kIDOk);
}

} // namespace

namespace {

TEST_F(X11WindowTest, PathEntryDialogOpensSavesChoosesFoldersAndAsksBeforeReplacing)
{
  // The kit's own dialog is the last resort: this test's PATH hides the desktop's file
  // dialogs and keeps xdotool.
  std::string xdotool;
  ASSERT_TRUE(FindProgram("xdotool", &xdotool));
  const std::string bin = TestEnvironment::MakeFolder("bin-without-file-dialogs");
  std::filesystem::create_symlink(xdotool, bin + "/xdotool");
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", bin.c_str(), 1);
  struct RestorePath
  {
    std::string mPath;
    ~RestorePath() { setenv("PATH", mPath.c_str(), 1); }
  } restorePath{path};
  ASSERT_FALSE(FindProgram("zenity") || FindProgram("kdialog"));
  Open();
  const std::string folder = TestEnvironment::MakeFolder("banks");
  std::ofstream(folder + "/My Bank.fxb") << "bank";

  // The user at the dialog titled `title`: each step waits until its window holds the
  // keyboard, the dialog or the box the dialog opened over itself (under the same title),
  // then runs xdotool there.
  enum class At
  {
    kDialog,
    kBox
  };
  struct Step
  {
    At mAt;
    std::vector<std::string> mXdotool;
  };
  auto user = [this](std::string title, std::vector<Step> steps) {
    return std::thread([this, title, steps] {
      UserDisplay display = ConnectUser();
      const Window dialog = WaitForFocusedWindow(display.get(), title);
      if (!dialog)
        return GiveUp(title + " did not take the keyboard");
      for (const Step& step : steps)
      {
        const bool there = WaitUntil([&] {
          const Window focus = FocusedWindow(display.get());
          return step.mAt == At::kDialog ? focus == dialog : focus != dialog && Titled(display.get(), focus, title);
        });
        if (!there)
          return GiveUp(std::string(step.mAt == At::kDialog ? "the dialog" : "the box") + " did not take the keyboard");
        Xdotool(step.mXdotool);
      }
    });
  };

  // Open: the field starts with the folder and the suggested name; Enter takes it.
  WDL_String file("My Bank.fxb");
  WDL_String start(folder.c_str());
  std::thread open = user("Open File", {{At::kDialog, {"key", "Return"}}});
  EXPECT_TRUE(mGraphics->PromptForFile(&file, kFileOpen, &start, "fxb"));
  open.join();
  EXPECT_EQ(std::string(file.Get()), folder + "/My Bank.fxb");

  // Save under a name without extension: the first extension is added.
  file.Set("Gantrix");
  std::thread save = user("Save File", {{At::kDialog, {"type", "2"}}, {At::kDialog, {"key", "Return"}}});
  EXPECT_TRUE(mGraphics->PromptForFile(&file, kFileSave, &start, "fxb"));
  save.join();
  EXPECT_EQ(std::string(file.Get()), folder + "/Gantrix2.fxb");
  EXPECT_EQ(std::string(start.Get()), folder);

  // Saving over an existing file asks first; No keeps the dialog open, Escape cancels.
  file.Set("My Bank");
  std::thread replace = user(
    "Save File", {{At::kDialog, {"key", "Return"}}, {At::kBox, {"key", "n"}}, {At::kDialog, {"key", "Escape"}}});
  EXPECT_FALSE(mGraphics->PromptForFile(&file, kFileSave, &start, "fxb"));
  replace.join();
  EXPECT_STREQ(file.Get(), "");

  // Choosing a folder: the field starts in the folder and only an existing folder is taken.
  file.Set("ignored");
  std::thread choose = user("Choose Folder", {{At::kDialog, {"key", "Return"}}});
  EXPECT_TRUE(mGraphics->PromptForFile(&file, kFileChooseFolder, &start, ""));
  choose.join();
  EXPECT_EQ(std::string(file.Get()), folder);
  EXPECT_EQ(std::string(start.Get()), folder);
  std::thread missing = user("Choose Folder", {{At::kDialog, {"type", "missing"}},
                                               {At::kDialog, {"key", "Return"}},
                                               {At::kBox, {"key", "Return"}},
                                               {At::kDialog, {"key", "Escape"}}});
  EXPECT_FALSE(mGraphics->PromptForFile(&file, kFileChooseFolder, &start, ""));
  missing.join();
  EXPECT_STREQ(file.Get(), "");
}

} // namespace

namespace {

// Two monitors side by side, the right one primary: the main window and the dialogs centre
// on it, not across the seam in the middle of the screen.
TEST_F(X11WindowTest, TheMainWindowAndDialogsCentreOnThePrimaryMonitor)
{
  constexpr int kLeftWidth = 256;
  constexpr int kPrimaryWidth = 1024;
  constexpr int kScreenHeight = 1024;
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(mDisplay, &eventBase, &errorBase) || !XRRQueryVersion(mDisplay, &major, &minor) ||
      major * 100 + minor < 105)
    GTEST_SKIP() << "the X server has no RandR 1.5 monitors";
  auto setMonitor = [&](const char* name, int x, int width, bool primary) {
    XRRMonitorInfo* monitor = XRRAllocateMonitor(mDisplay, 0);
    monitor->name = XInternAtom(mDisplay, name, False);
    monitor->x = x;
    monitor->width = width;
    monitor->height = kScreenHeight;
    monitor->mwidth = width / 4;
    monitor->mheight = kScreenHeight / 4;
    monitor->primary = primary;
    XRRSetMonitor(mDisplay, DefaultRootWindow(mDisplay), monitor);
    XRRFreeMonitors(monitor);
  };
  setMonitor("LEFT", 0, kLeftWidth, false);
  setMonitor("RIGHT", kLeftWidth, kPrimaryWidth, true);
  XSync(mDisplay, False);

  IMainWindowOptions options;
  options.mTitle = "Gantrix";
  Window editor = 0;
  const Window frame = OpenMainWindow(options, &editor);
  ASSERT_NE(frame, 0u);
  XWindowAttributes frameAttributes{};
  XGetWindowAttributes(mDisplay, frame, &frameAttributes);
  EXPECT_EQ(frameAttributes.x, kLeftWidth + (kPrimaryWidth - frameAttributes.width) / 2);
  EXPECT_EQ(frameAttributes.y, (kScreenHeight - frameAttributes.height) / 2);

  int boxX = -1, boxWidth = 0;
  std::thread user([&] {
    UserDisplay display = ConnectUser();
    const Window box = WaitForFocusedWindow(display.get(), "Centred");
    if (!box)
      return GiveUp("the box did not take the keyboard");
    XWindowAttributes a{};
    XGetWindowAttributes(display.get(), box, &a);
    Window child = 0;
    int y = 0;
    XTranslateCoordinates(display.get(), box, DefaultRootWindow(display.get()), 0, 0, &boxX, &y, &child);
    boxWidth = a.width;
    Xdotool({"key", "Return"});
  });
  EXPECT_EQ(mGraphics->ShowMessageBox("In the middle of the primary monitor.", "Centred", IGraphics::kMB_OK),
            IGraphics::kIDOK);
  user.join();
  EXPECT_EQ(boxX, kLeftWidth + (kPrimaryWidth - boxWidth) / 2);
}

} // namespace
