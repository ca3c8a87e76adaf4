// The stand-alone program keeps its editor following playback while the "Audio / MIDI
// Setup" dialog is open, on a private X server and a private JACK server: the step LEDs
// move with the dialog on the screen, and Escape closes it as before.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "E2EFixture.h"
#include "app_rig/PrivateServers.h"
#include "app_rig/ScreenUser.h"
#include "setup/SetupDialogLayout.h"
#include "support/EditorLedRow.h"

// Xlib after the kit: it defines macros such as Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kPeriod = 512;
constexpr int kMenuBarHeight = 24;
// In the editor: the play button and the menu-bar command.
constexpr ScreenUser::Point kPlay{254 + 26, 598 + 18};
constexpr ScreenUser::Point kMenuCommand{40, 12};
constexpr int kChanges = 3;

class ModalRefreshOnJack : public E2ETest
{
protected:
  void SetUp() override
  {
    E2ETest::SetUp();
    if (IsSkipped())
      return;
    if (!FindProgram("jackd") || !FindProgram("xdotool"))
      GTEST_SKIP() << "jackd and xdotool are needed";
    mServer = StartJackServerForTest(kPeriod);
    ASSERT_TRUE(mServer);
    mUser = std::make_unique<ScreenUser>(Display());
    mScreen = XOpenDisplay(Display().c_str());
    ASSERT_NE(mScreen, nullptr);
  }
  void TearDown() override
  {
    mProgram.reset();
    mServer.reset();
    if (mScreen)
      XCloseDisplay(mScreen);
  }

  // The LED row as the screen shows it.
  std::vector<unsigned long> LedRow()
  {
    XImage* image = XGetImage(mScreen, DefaultRootWindow(mScreen), mOrigin.x + kLedRowX,
                              mOrigin.y + kMenuBarHeight + kLedRowY, kLedRowWidth, kLedRowHeight, AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    if (!image)
      return pixels;
    for (int y = 0; y < kLedRowHeight; ++y)
      for (int x = 0; x < kLedRowWidth; ++x)
        pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
  }

  // How often the LED row changed before it had changed `kChanges` times, or while() turned
  // false, or a limit that only stops a hung test.
  int WatchLedRow(const std::function<bool()>& whileTrue)
  {
    int changes = 0;
    std::vector<unsigned long> last = LedRow();
    WaitUntil(
      [&] {
        std::vector<unsigned long> row = LedRow();
        if (row != last)
        {
          ++changes;
          last = std::move(row);
        }
        return changes >= kChanges || !whileTrue();
      });
    return changes;
  }

  std::unique_ptr<PrivateJackServer> mServer;
  std::unique_ptr<ScreenUser> mUser;
  std::unique_ptr<GantrixProcess> mProgram;
  ::Display* mScreen = nullptr;
  ScreenUser::Point mOrigin;
};

TEST_F(ModalRefreshOnJack, TheLedsMoveWhileTheSetupDialogIsOpen)
{
  mProgram = MakeProgram("modal-refresh");
  mProgram->SetJackServer(mServer->Name());
  mProgram->WriteIni("[audio]\ndriver=1\noutdev=Default Device\nout1=1\nout2=2\niovs=512\nsigvs=32\nsr=44100\n"
                     "[midi]\nindev=off\noutdev=off\ninchan=0\noutchan=0\n");
  {
    JackStartGuard guard;
    ASSERT_TRUE(mProgram->Start());
  }
  const GantrixProcess::Window window = mProgram->WaitForWindow();
  ASSERT_NE(window, 0u) << mProgram->Process().Log();
  mOrigin = mUser->Origin(window);

  // Playback runs: the LEDs move.
  ASSERT_TRUE(mUser->Click({mOrigin.x + kPlay.x, mOrigin.y + kMenuBarHeight + kPlay.y}));
  ASSERT_GE(WatchLedRow([] { return true; }), kChanges) << mProgram->Process().Log();

  // The dialog opens; it is moved off the LEDs (no window manager places it here).
  ASSERT_TRUE(mUser->Click({mOrigin.x + kMenuCommand.x, mOrigin.y + kMenuCommand.y}));
  const ScreenUser::Window dialog = mUser->WaitForWindow(SetupDialogLayout::kTitle);
  ASSERT_NE(dialog, 0u) << mProgram->Process().Log();
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", dialog);
  ASSERT_EQ(RunProgram({"xdotool", "windowmove", id, "0", "700"}, false).mExitCode, 0);
  ASSERT_TRUE(WaitUntil([&] { return mUser->Origin(dialog).y == 700; }));

  const int changes = WatchLedRow([&] { return mUser->FindWindow(SetupDialogLayout::kTitle) != 0; });
  EXPECT_GE(changes, kChanges);
  EXPECT_NE(mUser->FindWindow(SetupDialogLayout::kTitle), 0u) << "the dialog stayed open all the while";

  EXPECT_TRUE(mUser->WaitForKeyboard(dialog));
  EXPECT_TRUE(mUser->Key("Escape"));
  EXPECT_TRUE(mUser->WaitUntilGone(SetupDialogLayout::kTitle));
  EXPECT_EQ(mProgram->CloseAndWait(), 0) << mProgram->Process().Log();
}

} // namespace
