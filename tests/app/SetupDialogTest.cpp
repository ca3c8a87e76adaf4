// The "Audio / MIDI Setup" dialog, scripted on the headless window system against a host
// with devices and ports of the test's choosing: channel pairs, buffer and block sizes,
// driver changes, OK, Apply and Cancel with what each restarts or puts back (only OK
// writes the settings file), failed streams and missing devices, how saved MIDI ports are
// found and kept when absent, and the keyboard. Also its layout in the dialog's own font.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SetupHostStandIn.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit/graphics/drawing/TextRenderer.h"
#include "setup/SetupDialog.h"
#include "setup/SetupDialogLayout.h"

namespace {

const std::vector<std::string> kIOSizes = {"32", "64", "128", "256", "512", "1024", "2048", "4096", "8192"};
const std::vector<std::string> kSignalSizes = {"16", "32", "64", "128", "256", "512", "1024"};

std::vector<std::string> Items(const IDialog& dialog, int id)
{
  std::vector<std::string> items;
  for (int i = 0; i < dialog.GetCount(id); ++i)
    items.push_back(dialog.GetItemText(id, i));
  return items;
}

// Picks the item of that text, as the user would; fails the test when it is not listed.
void Pick(IDialog& dialog, int id, const std::string& text)
{
  const std::vector<std::string> items = Items(dialog, id);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == text)
    {
      dialog.UserSelect(id, static_cast<int>(i));
      return;
    }
  ADD_FAILURE() << "\"" << text << "\" is not listed in " << id;
}

std::string SelectedText(const IDialog& dialog, int id)
{
  return dialog.GetItemText(id, dialog.GetCurSel(id));
}

class SetupDialogTest : public ::testing::Test
{
protected:
  SetupDialogTest()
  {
    mHeadless = IGraphicsHeadless::Install(&mGraphics);
    SetupHostStandIn::Backend pulse;
    pulse.mDevices = {SetupHostStandIn::Device("PulseAudio", 2)};
    pulse.mDefaultOutput = 0;
    pulse.mMidiInputs = {"Keys:out", "Pads:out"};
    pulse.mMidiOutputs = {"Synth:in"};
    SetupHostStandIn::Backend jack;
    jack.mDevices = {SetupHostStandIn::Device("system", 4, {44100})};
    jack.mDefaultOutput = 0;
    jack.mMidiInputs = {"a2j:Keys"};
    jack.mMidiOutputs = {"a2j:Synth"};
    mHost.mBackends = {{AppSettings::kDriverPulse, pulse}, {AppSettings::kDriverJack, jack}};
  }

  // Runs the dialog with the script as the user's part; returns how it ended.
  int Run(std::function<void(IDialog&)> script)
  {
    mHeadless->QueueDialogScript(std::move(script));
    return RunAudioMidiSetup(mGraphics, mHost);
  }

  AppSettings& Settings() { return mHost.mSettings; }

  IGraphics mGraphics{nullptr, 884, 670, 0};
  IGraphicsHeadless* mHeadless = nullptr;
  SetupHostStandIn mHost;
};

TEST_F(SetupDialogTest, OutputChannelListsOfferAdjacentPairsAndTheRightChannelFollowsTheLeft)
{
  struct Case
  {
    unsigned mChannels;
    std::vector<std::string> mLeft, mRight;
  };
  const Case cases[] = {
    {2, {"1"}, {"1", "2"}},
    {1, {}, {"1"}},
    {4, {"1", "2", "3"}, {"1", "2", "3", "4"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.mChannels << " channels");
    mHost.mBackends[AppSettings::kDriverPulse].mDevices = {SetupHostStandIn::Device("PulseAudio", c.mChannels)};
    mHost.Start();
    Run([&](IDialog& d) {
      EXPECT_EQ(Items(d, IDC_OUTPUT_LEFT), c.mLeft);
      EXPECT_EQ(Items(d, IDC_OUTPUT_RIGHT), c.mRight);
    });
  }

  // On the four-channel device: the left channel 3 takes the right one to 4; a choice in
  // the right list changes nothing.
  const int result = Run([&](IDialog& d) {
    Pick(d, IDC_OUTPUT_LEFT, "3");
    EXPECT_EQ(SelectedText(d, IDC_OUTPUT_RIGHT), "4");
    Pick(d, IDC_OUTPUT_RIGHT, "1");
    EXPECT_EQ(SelectedText(d, IDC_OUTPUT_RIGHT), "4");
    d.UserClick(IDialog::kIDOk);
  });
  EXPECT_EQ(result, IDialog::kIDOk);
  EXPECT_EQ(Settings().mOutputChannelL, 3);
  EXPECT_EQ(Settings().mOutputChannelR, 4);
  EXPECT_EQ(mHost.ActiveSettings().mOutputChannelL, 3);
}

TEST_F(SetupDialogTest, ASignalVectorSizeAboveTheIOVectorSizeFallsBackToTheSmallestWithoutSelection)
{
  struct Case
  {
    const char* mStoredIO;
    std::vector<std::pair<int, std::string>> mPicks;
    const char* mIO;
    const char* mSignal;
    std::string mSignalShown; // "" for no selection
  };
  const Case cases[] = {
    {"512", {{IDC_SIGNAL_VECTOR_SIZE, "1024"}}, "512", "16", ""},
    {"512", {{IDC_IO_VECTOR_SIZE, "64"}, {IDC_SIGNAL_VECTOR_SIZE, "32"}}, "64", "32", "32"},
    {"512", {{IDC_IO_VECTOR_SIZE, "32"}, {IDC_SIGNAL_VECTOR_SIZE, "32"}}, "32", "32", "32"},
    // After the fall-back, the list without selection stands for the stored size.
    {"512", {{IDC_SIGNAL_VECTOR_SIZE, "1024"}, {IDC_IO_VECTOR_SIZE, "2048"}}, "2048", "16", ""},
    // A stored size that is not listed is compared as it stands, and kept.
    {"500", {{IDC_SIGNAL_VECTOR_SIZE, "1024"}}, "500", "16", ""},
    {"500", {{IDC_SIGNAL_VECTOR_SIZE, "256"}}, "500", "256", "256"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "stored " << c.mStoredIO << ", then " << c.mPicks.back().second);
    Settings() = AppSettings();
    Settings().mIOVectorSize = c.mStoredIO;
    mHost.Start();
    Run([&](IDialog& d) {
      for (const auto& [id, text] : c.mPicks)
        Pick(d, id, text);
      EXPECT_EQ(Settings().mIOVectorSize, c.mIO);
      EXPECT_EQ(Settings().mSignalVectorSize, c.mSignal);
      EXPECT_EQ(SelectedText(d, IDC_SIGNAL_VECTOR_SIZE), c.mSignalShown);
      d.UserClick(IDialog::kIDOk);
    });
  }
}

TEST_F(SetupDialogTest, ADriverWithoutDevicesKeepsTheDeviceSettingAndOkAndApplySaySo)
{
  mHost.mBackends[AppSettings::kDriverJack].mDevices.clear();
  mHost.Start();
  ASSERT_TRUE(mHost.IsStreamOpen());
  const int result = Run([&](IDialog& d) {
    d.UserSelect(IDC_DRIVER_TYPE, AppSettings::kDriverJack);
    EXPECT_FALSE(mHost.IsStreamOpen()); // the old back end's stream closed at once
    EXPECT_EQ(Settings().mOutputDevice, AppSettings::kDefaultDevice);
    for (int id : {IDC_OUTPUT_DEVICE, IDC_OUTPUT_LEFT, IDC_OUTPUT_RIGHT, IDC_SAMPLE_RATE})
    {
      EXPECT_EQ(d.GetCount(id), 0) << id;
      EXPECT_EQ(d.GetCurSel(id), -1) << id;
    }
    EXPECT_EQ(Items(d, IDC_IO_VECTOR_SIZE), kIOSizes);
    EXPECT_FALSE(d.IsControlEnabled(IDC_ASIO_CONFIG));
    // Nothing listed to pick: the settings stay.
    d.UserSelect(IDC_OUTPUT_DEVICE, 0);
    d.UserSelect(IDC_SAMPLE_RATE, 0);
    // OK and Apply say that there is no device, and the dialog stays open.
    for (int button : {int(IDialog::kIDOk), int(IDC_APPLY)})
    {
      mHeadless->mMessageBoxes.clear();
      d.UserClick(button);
      EXPECT_FALSE(d.Ended());
      ASSERT_EQ(mHeadless->mMessageBoxes.size(), 1u);
      EXPECT_EQ(mHeadless->mMessageBoxes[0].mTitle, "No audio output!");
      EXPECT_NE(mHeadless->mMessageBoxes[0].mText.find("JACK offers no audio output device"), std::string::npos)
        << mHeadless->mMessageBoxes[0].mText;
    }
    d.UserCancel();
  });
  EXPECT_EQ(result, IDialog::kIDCancel);
  EXPECT_EQ(mHost.mStreamOpens, 1); // Cancel's, on the device of before
  EXPECT_TRUE(mHost.IsStreamOpen());
  EXPECT_EQ(Settings().mDriverType, AppSettings::kDriverPulse);
  EXPECT_TRUE(mHost.mWritten.empty());
}

TEST_F(SetupDialogTest, SwitchingDriversBackAndForthListsEverySizeOnceAndCancelPutsBackTheStream)
{
  Settings().mOutputDevice = "PulseAudio";
  Settings().mSampleRate = "48000";
  mHost.Start();
  const AppSettings before = Settings();
  const int result = Run([&](IDialog& d) {
    EXPECT_EQ(Items(d, IDC_DRIVER_TYPE), (std::vector<std::string>{"PulseAudio", "JACK"}));
    EXPECT_EQ(Items(d, IDC_OUTPUT_DEVICE), (std::vector<std::string>{"Default Device", "PulseAudio"}));
    EXPECT_EQ(SelectedText(d, IDC_OUTPUT_DEVICE), "PulseAudio");
    EXPECT_EQ(SelectedText(d, IDC_SAMPLE_RATE), "48000");

    d.UserSelect(IDC_DRIVER_TYPE, AppSettings::kDriverJack);
    EXPECT_EQ(Items(d, IDC_OUTPUT_DEVICE), (std::vector<std::string>{"Default Device", "system"}));
    EXPECT_EQ(Settings().mOutputDevice, "Default Device");
    EXPECT_EQ(Items(d, IDC_SAMPLE_RATE), (std::vector<std::string>{"44100"}));
    EXPECT_EQ(SelectedText(d, IDC_SAMPLE_RATE), ""); // 48000 is not offered: the setting stays
    EXPECT_EQ(Settings().mSampleRate, "48000");

    d.UserSelect(IDC_DRIVER_TYPE, AppSettings::kDriverPulse);
    EXPECT_EQ(Items(d, IDC_IO_VECTOR_SIZE), kIOSizes);
    EXPECT_EQ(Items(d, IDC_SIGNAL_VECTOR_SIZE), kSignalSizes);
    EXPECT_EQ(SelectedText(d, IDC_IO_VECTOR_SIZE), "512");
    EXPECT_EQ(SelectedText(d, IDC_SIGNAL_VECTOR_SIZE), "32");
    EXPECT_EQ(mHost.mDriverCreations, 2);
    d.UserCancel();
  });
  EXPECT_EQ(result, IDialog::kIDCancel);
  EXPECT_TRUE(AudioSettingsEqual(Settings(), before));
  EXPECT_TRUE(mHost.IsStreamOpen());
  EXPECT_TRUE(AudioSettingsEqual(mHost.ActiveSettings(), before));
  EXPECT_EQ(mHost.mMidiRecreations, 0);
  EXPECT_TRUE(mHost.mWritten.empty());
}

TEST_F(SetupDialogTest, OkWithoutChangesKeepsTheRunningStreamAndWritesTheSettings)
{
  Settings().mMidiInputDevice = "Keys:out";
  mHost.Start();
  // Enter clicks the default button, OK.
  EXPECT_EQ(Run([](IDialog& d) { d.UserEnter(); }), IDialog::kIDOk);
  EXPECT_EQ(mHost.mStreamOpens, 0);
  EXPECT_EQ(mHost.mDriverCreations, 0);
  EXPECT_EQ(mHost.mMidiRecreations, 0);
  EXPECT_TRUE(mHost.mPortSelections.empty());
  ASSERT_EQ(mHost.mWritten.size(), 1u);
  EXPECT_TRUE(AudioSettingsEqual(mHost.mWritten[0], Settings()));
  EXPECT_TRUE(MidiSettingsEqual(mHost.mWritten[0], Settings()));
}

TEST_F(SetupDialogTest, OkOpensAStreamWhenNoneRuns)
{
  mHost.mStreamFails = true;
  mHost.Start();
  mHost.mStreamFails = false;
  ASSERT_FALSE(mHost.IsStreamOpen());
  EXPECT_EQ(Run([](IDialog& d) { d.UserClick(IDialog::kIDOk); }), IDialog::kIDOk);
  EXPECT_EQ(mHost.mStreamOpens, 1);
  EXPECT_TRUE(mHost.IsStreamOpen());
}

TEST_F(SetupDialogTest, CancelAfterOnlyAMidiChannelRestoresItAndReopensTheStream)
{
  mHost.Start();
  const int result = Run([&](IDialog& d) {
    Pick(d, IDC_MIDI_INPUT_CHANNEL, "10");
    Pick(d, IDC_MIDI_OUTPUT_CHANNEL, "3");
    // Seen at once by the MIDI input and the plug-in's output.
    EXPECT_EQ(Settings().mMidiInputChannel.Get(), 10);
    EXPECT_EQ(Settings().mMidiOutputChannel.Get(), 3);
    d.UserCancel();
  });
  EXPECT_EQ(result, IDialog::kIDCancel);
  EXPECT_EQ(Settings().mMidiInputChannel.Get(), 0);
  EXPECT_EQ(Settings().mMidiOutputChannel.Get(), 0);
  EXPECT_EQ(mHost.mDriverCreations, 1);
  EXPECT_EQ(mHost.mStreamOpens, 1);
  EXPECT_TRUE(mHost.IsStreamOpen());
  EXPECT_TRUE(mHost.mPortSelections.empty());
  EXPECT_TRUE(mHost.mWritten.empty());
}

TEST_F(SetupDialogTest, PortsChangeAtOnceAndCancelReopensThePortsOfBefore)
{
  Settings().mMidiInputDevice = "Keys:out";
  mHost.Start();
  const int result = Run([&](IDialog& d) {
    EXPECT_EQ(Items(d, IDC_MIDI_INPUT), (std::vector<std::string>{"off", "Keys:out", "Pads:out"}));
    EXPECT_EQ(SelectedText(d, IDC_MIDI_INPUT), "Keys:out");
    EXPECT_EQ(Items(d, IDC_MIDI_INPUT_CHANNEL).front(), "all");
    EXPECT_EQ(Items(d, IDC_MIDI_INPUT_CHANNEL).back(), "16");
    Pick(d, IDC_MIDI_INPUT, "Pads:out");
    Pick(d, IDC_MIDI_OUTPUT, "Synth:in");
    EXPECT_EQ(mHost.mOpenPorts["in"], "Pads:out");
    EXPECT_EQ(mHost.mOpenPorts["out"], "Synth:in");
    Pick(d, IDC_MIDI_OUTPUT, "off");
    EXPECT_EQ(mHost.mOpenPorts["out"], "off");
    d.UserCancel();
  });
  EXPECT_EQ(result, IDialog::kIDCancel);
  EXPECT_EQ(Settings().mMidiInputDevice, "Keys:out");
  EXPECT_EQ(Settings().mMidiOutputDevice, "off");
  EXPECT_EQ(mHost.mOpenPorts["in"], "Keys:out");
  EXPECT_EQ(mHost.mOpenPorts["out"], "off");
  // Choosing ports writes nothing; Cancel neither.
  EXPECT_TRUE(mHost.mWritten.empty());
}

TEST_F(SetupDialogTest, SavedPortsAreFoundByTheProgramsRuleAndAbsentOnesStayChosenAndShown)
{
  Settings().mMidiInputDevice = "keys:OUT";
  Settings().mMidiOutputDevice = "Gone:in";
  mHost.Start();
  // Escape, Cancel and OK without touching the list: the absent port stays chosen, and
  // only OK writes.
  for (int button : {int(IDialog::kIDCancel), int(IDialog::kIDOk)})
  {
    SCOPED_TRACE(testing::Message() << "button " << button);
    const int result = Run([&](IDialog& d) {
      // The name that differs only in case finds its port and stays as it was saved.
      EXPECT_EQ(SelectedText(d, IDC_MIDI_INPUT), "Keys:out");
      EXPECT_EQ(Settings().mMidiInputDevice, "keys:OUT");
      EXPECT_EQ(Items(d, IDC_MIDI_OUTPUT), (std::vector<std::string>{"off", "Synth:in", "Gone:in (not present)"}));
      EXPECT_EQ(SelectedText(d, IDC_MIDI_OUTPUT), "Gone:in (not present)");
      EXPECT_EQ(Settings().mMidiOutputDevice, "Gone:in");
      EXPECT_TRUE(mHost.mWritten.empty());
      d.UserClick(button);
    });
    EXPECT_EQ(result, button);
    EXPECT_EQ(Settings().mMidiOutputDevice, "Gone:in");
  }
  ASSERT_EQ(mHost.mWritten.size(), 1u);
  EXPECT_EQ(mHost.mWritten[0].mMidiOutputDevice, "Gone:in");

  // A port that appeared since is listed at the next opening; picking another item
  // replaces the absent one, and picking it again takes it back.
  mHost.mBackends[AppSettings::kDriverPulse].mMidiOutputs.push_back("Late:in");
  Run([&](IDialog& d) {
    EXPECT_EQ(Items(d, IDC_MIDI_OUTPUT),
              (std::vector<std::string>{"off", "Synth:in", "Late:in", "Gone:in (not present)"}));
    Pick(d, IDC_MIDI_OUTPUT, "Late:in");
    EXPECT_EQ(Settings().mMidiOutputDevice, "Late:in");
    EXPECT_EQ(mHost.mOpenPorts["out"], "Late:in");
    Pick(d, IDC_MIDI_OUTPUT, "Gone:in (not present)");
    EXPECT_EQ(Settings().mMidiOutputDevice, "Gone:in");
    EXPECT_EQ(mHost.mOpenPorts["out"], "off");

    // A port that went away after the lists were taken stays the choice, shown as absent.
    std::erase(mHost.mBackends[AppSettings::kDriverPulse].mMidiInputs, "Pads:out");
    Pick(d, IDC_MIDI_INPUT, "Pads:out");
    EXPECT_EQ(Settings().mMidiInputDevice, "Pads:out");
    EXPECT_EQ(SelectedText(d, IDC_MIDI_INPUT), "Pads:out (not present)");
    EXPECT_EQ(mHost.mOpenPorts["in"], "off");
    d.UserCancel();
  });
  EXPECT_EQ(Settings().mMidiInputDevice, "keys:OUT");
  EXPECT_EQ(Settings().mMidiOutputDevice, "Gone:in");
  EXPECT_EQ(mHost.mWritten.size(), 1u);
}

TEST_F(SetupDialogTest, ANewDriverTypeTakesTheMidiPortsAlongOnApplyAndCancelTakesThemBack)
{
  Settings().mMidiInputDevice = "Keys:out";
  mHost.Start();
  const int result = Run([&](IDialog& d) {
    d.UserSelect(IDC_DRIVER_TYPE, AppSettings::kDriverJack);
    EXPECT_EQ(mHost.mMidiRecreations, 0); // not before Apply
    d.UserClick(IDC_APPLY);
    EXPECT_TRUE(mHost.IsStreamOpen());
    EXPECT_EQ(mHost.MidiDriverType(), AppSettings::kDriverJack);
    // The port of the other API is absent here: it stays chosen, shown as such.
    EXPECT_EQ(Items(d, IDC_MIDI_INPUT), (std::vector<std::string>{"off", "a2j:Keys", "Keys:out (not present)"}));
    EXPECT_EQ(Settings().mMidiInputDevice, "Keys:out");
    Pick(d, IDC_MIDI_INPUT, "a2j:Keys");
    EXPECT_EQ(mHost.mOpenPorts["in"], "a2j:Keys");
    EXPECT_FALSE(d.Ended());
    d.UserCancel();
  });
  EXPECT_EQ(result, IDialog::kIDCancel);
  EXPECT_EQ(Settings().mDriverType, AppSettings::kDriverPulse);
  EXPECT_EQ(mHost.MidiDriverType(), AppSettings::kDriverPulse);
  EXPECT_EQ(mHost.mOpenPorts["in"], "Keys:out");
  EXPECT_EQ(Settings().mMidiInputDevice, "Keys:out");
  EXPECT_TRUE(AudioSettingsEqual(mHost.ActiveSettings(), Settings()));
  EXPECT_TRUE(mHost.mWritten.empty());
}

TEST_F(SetupDialogTest, AStreamThatFailsToOpenSaysSoAndOkWaitsForBetterSettings)
{
  struct Case
  {
    int mButton;
    bool mEnds;
  };
  for (const Case c : {Case{IDC_APPLY, false}, Case{IDialog::kIDOk, false}, Case{IDialog::kIDCancel, true}})
  {
    SCOPED_TRACE(testing::Message() << "button " << c.mButton);
    Settings() = AppSettings();
    mHost.mStreamFails = false;
    mHost.Start();
    mHeadless->mMessageBoxes.clear();
    mHost.mWritten.clear();
    Run([&](IDialog& d) {
      Pick(d, IDC_SAMPLE_RATE, "48000");
      mHost.mStreamFails = true;
      d.UserClick(c.mButton);
      ASSERT_EQ(mHeadless->mMessageBoxes.size(), 1u);
      const auto& box = mHeadless->mMessageBoxes[0];
      EXPECT_EQ(box.mTitle, "Cannot open audio stream!");
      EXPECT_EQ(box.mType, IGraphics::kMB_OK | IGraphics::kMB_ICONERROR);
      EXPECT_NE(box.mText.find("the device is busy"), std::string::npos) << box.mText;
      EXPECT_NE(box.mText.find(c.mButton == IDialog::kIDCancel ? "44100" : "48000"), std::string::npos) << box.mText;
      EXPECT_EQ(d.Ended(), c.mEnds);
      if (c.mButton != IDialog::kIDOk)
        return;
      // Nothing was kept yet; once the stream opens, OK ends the dialog.
      EXPECT_TRUE(mHost.mWritten.empty());
      mHost.mStreamFails = false;
      d.UserClick(IDialog::kIDOk);
      EXPECT_TRUE(d.Ended());
      EXPECT_EQ(d.Result(), IDialog::kIDOk);
    });
  }
  EXPECT_EQ(mHost.mWritten.size(), 0u); // the last round ended with Cancel
}

// The four push buttons are the tab stops, in resource order, the disabled "ASIO Config..."
// skipped; the focus starts on OK.
TEST_F(SetupDialogTest, TheKeyboardMovesAmongThePushButtonsAndPressesThem)
{
  mHost.Start();
  std::vector<int> order;
  const int result = Run([&](IDialog& d) {
    for (int step = 0; step < 4; ++step)
    {
      order.push_back(d.FocusedId());
      d.UserTab(false);
    }
    d.UserTab(true);
    EXPECT_EQ(d.FocusedId(), IDialog::kIDOk);
    d.UserTab(true);
    EXPECT_EQ(d.FocusedId(), IDialog::kIDCancel);
    d.UserTab(true);
    // Enter and Space press the focused button: Apply keeps the dialog open.
    EXPECT_EQ(d.EnterButtonId(), IDC_APPLY);
    d.UserKey(kKeyEnter);
    d.UserText(" ");
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(mHost.mStreamOpens, 2);
    // On a list no push button has the focus: Enter is OK's.
    Pick(d, IDC_MIDI_INPUT_CHANNEL, "2");
    EXPECT_EQ(d.EnterButtonId(), IDialog::kIDOk);
    // Tab from the list goes on with the next tab stop after it: OK again.
    d.UserTab(false);
    EXPECT_EQ(d.FocusedId(), IDialog::kIDOk);
    d.UserTab(false);
    d.UserTab(false);
    d.UserText(" ");
  });
  EXPECT_EQ(order, (std::vector<int>{IDialog::kIDOk, IDC_APPLY, IDialog::kIDCancel, IDialog::kIDOk}));
  EXPECT_EQ(result, IDialog::kIDCancel);
  EXPECT_EQ(Settings().mMidiInputChannel.Get(), 0);
  EXPECT_TRUE(mHost.mWritten.empty());
}

// ---- The layout ----

TEST(SetupDialogLayoutTest, DialogUnitsBecomePixelsByOneRule)
{
  EXPECT_EQ(DialogUnitsAcross(223), 334);
  EXPECT_EQ(DialogUnitsDown(269), 437);
  const IRECT ok = DialogUnitRect(110, 245, 50, 14);
  EXPECT_EQ(ok.L, 165);
  EXPECT_EQ(ok.T, 398);
  EXPECT_EQ(ok.W(), 75);
  EXPECT_EQ(ok.H(), 22);
  const IDialog dialog = SetupDialogLayout::MakeDialog();
  EXPECT_EQ(dialog.Title(), "Audio / MIDI Setup");
  EXPECT_EQ(dialog.Width(), 334);
  EXPECT_EQ(dialog.Height(), 437);
}

// Every control lies inside the dialog, none covers another, and each label's text, in
// the dialog's font, ends before the next control begins.
TEST(SetupDialogLayoutTest, ControlsAndLabelTextsDoNotOverlap)
{
  const IDialog dialog = SetupDialogLayout::MakeDialog();
  const IRECT bounds(0, 0, dialog.Width(), dialog.Height());
  const IText font(SetupDialogLayout::kFontSize, &COLOR_BLACK, SetupDialogLayout::kFontFamily);
  std::vector<std::pair<std::string, IRECT>> places;
  for (const IDialog::Control& control : dialog.Controls())
  {
    EXPECT_TRUE(bounds.Contains(control.mRect)) << control.mText << " " << control.mId;
    if (control.mKind == IDialog::kGroupBox)
      continue;
    IRECT place = control.mRect;
    if (control.mKind == IDialog::kLabel)
      place.R = place.L + TextRenderer::Measure(font, control.mText.c_str()).mWidth;
    places.emplace_back(control.mText.empty() ? std::to_string(control.mId) : control.mText, place);
  }
  for (size_t i = 0; i < places.size(); ++i)
    for (size_t j = i + 1; j < places.size(); ++j)
      EXPECT_FALSE(places[i].second.Intersects(places[j].second)) << places[i].first << " / " << places[j].first;
}

} // namespace
