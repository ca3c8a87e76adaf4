// The main window and the "Audio / MIDI Setup" dialog as a user meets them, on a private X
// server and a private JACK server (dummy driver, 44100 Hz): the window's class, process
// and icon properties; the menu-bar command opens the dialog; a MIDI input picked there is
// connected at once; Escape puts it back; OK keeps the choice in the settings file; the
// settings file is written by OK alone (opening, the keyboard's Cancel, Escape, and Cancel
// after Apply with another driver type leave it as it was), with an absent saved port kept;
// a source started after the program is listed at the next opening; a stream that cannot
// open says so in a message box at start and in the dialog; OK opens the missing stream.

#include <sys/stat.h>

#include <algorithm>

#include "E2EFixture.h"
#include "app_rig/JackTestClient.h"
#include "app_rig/PrivateServers.h"
#include "app_rig/ScreenUser.h"
#include "setup/SetupDialogLayout.h"

namespace {

constexpr int kPeriod = 512;
constexpr const char* kMidiInputPort = "RtMidi Input Client:RtMidi Input";
constexpr const char* kStreamPort = "Gantrix:outport 0";
// The kit's pop-up menus: the first item's top and the height of each.
constexpr int kMenuFirstItemTop = 2;
constexpr int kMenuItemHeight = 20;

// The menu-bar command "Audio/MIDI Setup...", the first on the bar.
constexpr ScreenUser::Point kMenuCommand{40, 12};

} // namespace

class SetupDialogOnJack : public E2ETest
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
    {
      JackStartGuard guard;
      mClient = std::make_unique<JackTestClient>(mServer->Name());
    }
    ASSERT_TRUE(mClient->Ok());
    mUser = std::make_unique<ScreenUser>(Display());
  }
  void TearDown() override
  {
    mProgram.reset();
    mClient.reset();
    mServer.reset();
  }

  // Starts the program on the JACK server with these settings; its main window is up.
  void Start(const std::string& name, const std::string& ini)
  {
    mProgram = MakeProgram(name);
    mProgram->SetJackServer(mServer->Name());
    mProgram->WriteIni(ini);
    JackStartGuard guard;
    ASSERT_TRUE(mProgram->Start());
    mWindow = mProgram->WaitForWindow();
    ASSERT_NE(mWindow, 0u) << mProgram->Process().Log();
  }

  // Chooses the menu-bar command; the dialog's window once it shows and holds the keyboard.
  ScreenUser::Window OpenDialog()
  {
    const ScreenUser::Point frame = mUser->Origin(mWindow);
    EXPECT_TRUE(mUser->Click({frame.x + kMenuCommand.x, frame.y + kMenuCommand.y}));
    const ScreenUser::Window dialog = mUser->WaitForWindow(SetupDialogLayout::kTitle);
    EXPECT_NE(dialog, 0u) << mProgram->Process().Log();
    EXPECT_TRUE(mUser->WaitForKeyboard(dialog));
    mDialog = mUser->Origin(dialog);
    return dialog;
  }

  // The message box of that title once it shows and holds the keyboard.
  ScreenUser::Window WaitForBox(const std::string& title)
  {
    const ScreenUser::Window box = mUser->WaitForWindow(title);
    EXPECT_TRUE(box && mUser->WaitForKeyboard(box)) << title;
    return box;
  }

  void Press(int id)
  {
    const SetupDialogLayout::Control* control = SetupDialogLayout::Find(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    const IRECT box = SetupDialogLayout::PixelRect(*control);
    EXPECT_TRUE(mUser->Click({mDialog.x + (box.L + box.R) / 2, mDialog.y + (box.T + box.B) / 2}));
  }

  // Opens the list and picks its item at that position; returns once the menu is gone.
  void Pick(int id, int item)
  {
    Press(id);
    const ScreenUser::Window menu = mUser->WaitForMenu();
    ASSERT_NE(menu, 0u);
    const ScreenUser::Point origin = mUser->Origin(menu);
    const int middle = kMenuFirstItemTop + item * kMenuItemHeight + kMenuItemHeight / 2;
    EXPECT_TRUE(mUser->Click({origin.x + 30, origin.y + middle}));
    EXPECT_TRUE(mUser->WaitUntilNoMenu());
  }

  // The settings file's inode: it is written by renaming a new file over it.
  ino_t IniInode() const
  {
    struct stat status{};
    return stat(mProgram->IniPath().c_str(), &status) == 0 ? status.st_ino : 0;
  }

  std::unique_ptr<PrivateJackServer> mServer;
  std::unique_ptr<JackTestClient> mClient;
  std::unique_ptr<ScreenUser> mUser;
  std::unique_ptr<GantrixProcess> mProgram;
  GantrixProcess::Window mWindow = 0;
  ScreenUser::Point mDialog;
};

TEST_F(SetupDialogOnJack, TheMenuOpensTheDialogWhereAMidiInputConnectsAtOnceEscapeRestoresAndOkKeeps)
{
  const std::string ini = "[audio]\ndriver=1\noutdev=Default Device\nout1=1\nout2=2\niovs=512\nsigvs=32\nsr=44100\n"
                          "[midi]\nindev=off\noutdev=off\ninchan=0\noutchan=0\n";
  Start("setup-midi-input", ini);

  // The main window as other programs (and a second start) find it.
  EXPECT_EQ(mUser->WindowClass(mWindow), "gantrix/Gantrix");
  EXPECT_EQ(mUser->WindowPid(mWindow), mProgram->Process().Pid());
  const std::vector<std::pair<int, int>> iconSizes = {{64, 64}, {32, 32}, {24, 24}, {16, 16}};
  EXPECT_EQ(mUser->WindowIconSizes(mWindow), iconSizes);

  // The only JACK MIDI source on the server is the test client's: item 1, after "off".
  const std::string source = mClient->Port("midi_out");
  OpenDialog();
  Pick(IDC_MIDI_INPUT, 1);
  EXPECT_TRUE(WaitUntil([&] { return mClient->Connections(source) == std::vector<std::string>{kMidiInputPort}; }))
    << mProgram->Process().Log();

  // Escape cancels: the port chosen in the dialog is closed again and nothing is written.
  EXPECT_TRUE(mUser->Key("Escape"));
  EXPECT_TRUE(mUser->WaitUntilGone(SetupDialogLayout::kTitle));
  EXPECT_TRUE(WaitUntil([&] { return mClient->Connections(source).empty(); })) << mProgram->Process().Log();
  EXPECT_EQ(mProgram->ReadIni(), ini);

  // OK keeps the choice, in the settings file too.
  OpenDialog();
  Pick(IDC_MIDI_INPUT, 1);
  Press(IDialog::kIDOk);
  EXPECT_TRUE(mUser->WaitUntilGone(SetupDialogLayout::kTitle));
  EXPECT_TRUE(WaitUntil([&] { return mProgram->ReadIni().find("indev=" + source + "\n") != std::string::npos; }))
    << mProgram->ReadIni();
  EXPECT_EQ(mClient->Connections(source), std::vector<std::string>{kMidiInputPort});
  EXPECT_EQ(mProgram->CloseAndWait(), 0) << mProgram->Process().Log();
}

TEST_F(SetupDialogOnJack, OnlyOkWritesTheSettingsAndAnAbsentPortStaysChosen)
{
  const std::string ini = "[audio]\ndriver=1\noutdev=Default Device\nout1=1\nout2=2\niovs=512\nsigvs=32\nsr=44100\n"
                          "[midi]\nindev=Gone Keys:out\noutdev=off\ninchan=0\noutchan=0\n";
  Start("setup-kept", ini);
  ASSERT_TRUE(WaitUntil([&] { return mClient->PortExists(kStreamPort); })) << mProgram->Process().Log();
  const ino_t written = IniInode();

  // The keyboard: the focus starts on OK; Tab, Tab reaches Cancel, and Space closes the
  // dialog without a write.
  OpenDialog();
  EXPECT_TRUE(mUser->Key("Tab"));
  EXPECT_TRUE(mUser->Key("Tab"));
  EXPECT_TRUE(mUser->Key("space"));
  EXPECT_TRUE(mUser->WaitUntilGone(SetupDialogLayout::kTitle));

  // A MIDI source started after the program is listed at the next opening (after "off" and
  // the test client's own source) and can be picked; Escape puts it back.
  std::unique_ptr<JackTestClient> late;
  {
    JackStartGuard guard;
    late = std::make_unique<JackTestClient>(mServer->Name());
  }
  ASSERT_TRUE(late->Ok());
  const std::string lateSource = late->Port("midi_out");
  OpenDialog();
  Pick(IDC_MIDI_INPUT, 2);
  EXPECT_TRUE(WaitUntil([&] { return late->Connections(lateSource) == std::vector<std::string>{kMidiInputPort}; }))
    << mProgram->Process().Log();
  EXPECT_TRUE(mUser->Key("Escape"));
  EXPECT_TRUE(mUser->WaitUntilGone(SetupDialogLayout::kTitle));
  EXPECT_TRUE(WaitUntil([&] { return late->Connections(lateSource).empty(); }));

  // Tab to Apply and Space: the stream opens anew and the dialog stays open.
  OpenDialog();
  const int registrations = mClient->RegistrationCount(kStreamPort);
  EXPECT_TRUE(mUser->Key("Tab"));
  EXPECT_TRUE(mUser->Key("space"));
  EXPECT_TRUE(WaitUntil([&] { return mClient->RegistrationCount(kStreamPort) > registrations; }));
  EXPECT_NE(mUser->FindWindow(SetupDialogLayout::kTitle), 0u);

  // Another driver type (PulseAudio, whose server is not there) closes the stream; Apply
  // says there is no output device; Cancel brings back the JACK stream.
  Pick(IDC_DRIVER_TYPE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !mClient->PortExists(kStreamPort); }));
  Press(IDC_APPLY);
  ASSERT_NE(WaitForBox("No audio output!"), 0u) << mProgram->Process().Log();
  EXPECT_TRUE(mUser->Key("Return"));
  EXPECT_TRUE(mUser->WaitUntilGone("No audio output!"));
  Press(IDialog::kIDCancel);
  EXPECT_TRUE(mUser->WaitUntilGone(SetupDialogLayout::kTitle));
  EXPECT_TRUE(WaitUntil(
    [&] {
      const std::vector<std::string> to = mClient->Connections(kStreamPort);
      return std::find(to.begin(), to.end(), "system:playback_1") != to.end();
    }))
    << mProgram->Process().Log();
  EXPECT_EQ(IniInode(), written);
  EXPECT_EQ(mProgram->ReadIni(), ini);

  // OK (Enter, the focus on a list) without touching the port list keeps the absent
  // port's name; the input channel chosen shows that the file was written.
  OpenDialog();
  Pick(IDC_MIDI_INPUT_CHANNEL, 2);
  EXPECT_TRUE(mUser->Key("Return"));
  EXPECT_TRUE(mUser->WaitUntilGone(SetupDialogLayout::kTitle));
  std::string expected = ini;
  expected.replace(expected.find("inchan=0"), 8, "inchan=2");
  EXPECT_TRUE(WaitUntil([&] { return mProgram->ReadIni() == expected; })) << mProgram->ReadIni();
  EXPECT_EQ(mProgram->CloseAndWait(), 0) << mProgram->Process().Log();
}

TEST_F(SetupDialogOnJack, AStreamThatCannotOpenSaysSoAndOkOpensTheMissingStream)
{
  // The server's device has two channels: a stream on channels 2 and 3 cannot open, at
  // start or on Apply. A message box says so once the window shows.
  Start("setup-stream", "[audio]\ndriver=1\nout1=2\nout2=3\n");
  ASSERT_NE(WaitForBox("Cannot open audio stream!"), 0u) << mProgram->Process().Log();
  EXPECT_TRUE(mUser->Key("Return"));
  EXPECT_TRUE(mUser->WaitUntilGone("Cannot open audio stream!"));
  EXPECT_FALSE(mClient->PortExists(kStreamPort));

  OpenDialog();
  Press(IDC_APPLY);
  const ScreenUser::Window box = WaitForBox("Cannot open audio stream!");
  ASSERT_NE(box, 0u) << mProgram->Process().Log();
  EXPECT_NE(mProgram->Process().Log().find("channels 2 and 3"), std::string::npos) << mProgram->Process().Log();
  EXPECT_TRUE(mUser->Key("Return"));
  EXPECT_TRUE(mUser->WaitUntilGone("Cannot open audio stream!"));

  // The first pair of channels; OK opens the stream that is missing.
  Pick(IDC_OUTPUT_LEFT, 0);
  Press(IDialog::kIDOk);
  EXPECT_TRUE(mUser->WaitUntilGone(SetupDialogLayout::kTitle));
  EXPECT_TRUE(WaitUntil([&] { return mClient->PortExists(kStreamPort); })) << mProgram->Process().Log();
  EXPECT_TRUE(WaitUntil([&] { return mProgram->ReadIni().find("out1=1\n") != std::string::npos; }))
    << mProgram->ReadIni();
  EXPECT_EQ(mProgram->CloseAndWait(), 0) << mProgram->Process().Log();
}
