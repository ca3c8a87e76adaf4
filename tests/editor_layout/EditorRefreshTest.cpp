// The editor refresh: the shown bank, the LEDs, the transport and mode buttons, the
// synthesizer controls that the steps drive and every parameter's controls, kept in step
// with the engine however it changed. Changes made on the audio, MIDI or host thread reach
// the controls at the GUI's next tick; the GUI thread's own act at once.

#include <functional>

#include "LayoutFixture.h"
#include "editor/IMVTempoControl.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kIdleInterval = 44100 / 50; // samples between two refresh requests
constexpr uint8_t kLearnedController = 20;

// Which LEDs are lit, as bank or column numbers.
struct Leds
{
  std::vector<int> mBank, mBankBlue, mStep, mStepBlue;
  bool operator==(const Leds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const std::vector<int>& v)
{
  out << "{";
  for (int i : v)
    out << " " << i;
  return out << " }";
}

std::ostream& operator<<(std::ostream& out, const Leds& leds)
{
  return out << "bank " << leds.mBank << " blue " << leds.mBankBlue << " step " << leds.mStep << " blue "
             << leds.mStepBlue;
}

class RefreshTest : public LayoutTest
{
protected:
  Leds LitLeds()
  {
    return {Visible(kCtrlBankLed, kNumBanks), Visible(kCtrlBankLedBlue, kNumBanks),
            Visible(kCtrlStepLed, kStepsPerBank), Visible(kCtrlStepLedBlue, kStepsPerBank)};
  }
  void AutoSelect(bool on)
  {
    WDL_MutexLock lock(Plug().GetMutex());
    Plug().SetAutoSelectBank(on);
  }
  // Every control is drawn and clean: what a tick draws afterwards is what it changed.
  void DrawEverything() { mGraphics->DrawAll(); }
  bool AnyControlDirty()
  {
    for (int i = 0; i < mGraphics->NControls(); ++i)
      if (mGraphics->GetControl(i)->IsDirty())
        return true;
    return false;
  }
};

TEST_F(RefreshTest, LedsMarkTheCurrentStepRedOnItsBankAndBlueElsewhere)
{
  struct Case
  {
    const char* mName;
    int mShownBank;
    int mCurrentStep;
    bool mAutoSelect;
    int mShownAfter;
    Leds mLit;
  };
  const Case cases[] = {
    {"another bank shown", 0, 37, false, 0, {{2}, {2}, {}, {5}}},
    {"its bank shown", 2, 37, false, 2, {{2}, {}, {5}, {}}},
    {"last step", 15, 255, false, 15, {{15}, {}, {15}, {}}},
    {"step -1 counts as the first bank, no column", 0, -1, false, 0, {{0}, {}, {}, {}}},
    {"step -1 with another bank shown", 3, -1, false, 3, {{0}, {0}, {}, {}}},
    {"step 256 lies in no bank", 0, 256, false, 0, {{}, {}, {}, {}}},
    {"auto-select shows the playing bank", 0, 37, true, 2, {{2}, {}, {5}, {}}},
    {"auto-select at step -1 shows the first bank", 5, -1, true, 0, {{0}, {}, {}, {}}},
    {"auto-select at step 256 keeps the shown bank", 4, 256, true, 4, {{}, {}, {}, {}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mName);
    Plug().ShowBank(c.mShownBank);
    AutoSelect(c.mAutoSelect);
    PlaceCurrentStep(c.mCurrentStep);
    ASSERT_EQ(Plug().GetCurrentStep(), c.mCurrentStep);
    Plug().OnIdle();
    EXPECT_EQ(LitLeds(), c.mLit);
    EXPECT_EQ(Plug().GetShownBank(), c.mShownAfter);
    EXPECT_EQ(VisibleBanks(), std::vector<int>{c.mShownAfter});
    EXPECT_EQ(LitBankButtons(), std::vector<int>{c.mShownAfter});
  }
}

TEST_F(RefreshTest, BanksOutsideTheEditorAreNeverShown)
{
  Plug().ShowBank(6);
  for (const int bank : {-1, 16, 1000})
  {
    Plug().ShowBank(bank);
    EXPECT_EQ(Plug().GetShownBank(), 6);
  }
  // The row operations work on the shown bank: they stay inside the steps.
  SetFromGUI(kStepPitch + 6 * kStepsPerBank, 5);
  Plug().ResetRow(kStepPitch);
  EXPECT_EQ(Plug().GetParam(kStepPitch + 6 * kStepsPerBank)->Value(), 0.0);
  EXPECT_EQ(VisibleBanks(), std::vector<int>{6});
}

TEST_F(RefreshTest, AutoSelectFollowsThePlayingBankOverAClickAtTheNextRefresh)
{
  AutoSelect(true);
  PlaceCurrentStep(37);
  Plug().OnIdle();
  ASSERT_EQ(Plug().GetShownBank(), 2);
  ClickOn(Table(kCtrlBankButton + 9));
  EXPECT_EQ(Plug().GetShownBank(), 9);
  EXPECT_EQ(VisibleBanks(), std::vector<int>{9});
  EXPECT_EQ(LitLeds(), (Leds{{2}, {}, {5}, {}})); // LEDs wait for the refresh

  RunAudio(64); // stopped: the refresh still follows the current step
  EXPECT_EQ(VisibleBanks(), std::vector<int>{9});
  Tick();
  EXPECT_EQ(Plug().GetShownBank(), 2);
  EXPECT_EQ(VisibleBanks(), std::vector<int>{2});
  EXPECT_EQ(LitBankButtons(), std::vector<int>{2});
}

TEST_F(RefreshTest, OtherThreadsOnlyRecordTheRefreshForTheNextTick)
{
  // The audio thread: a learned bank command, the periodic refresh with auto-select, step
  // recording; the host thread: a mode, Note->Transpose and a program load.
  Plug().SetMidiLearn(true);
  Plug().LearnTarget(kTagShowBank - 7);
  Plug().LearnController(kLearnedController);
  DrawEverything();
  ASSERT_FALSE(AnyControlDirty());

  OnMidiThread(kControlChange, kLearnedController, 127);
  RunAudio(kIdleInterval);
  OnHostThread([this] {
    Plug().SetParameterFromHost(kMode, Plug().GetParam(kMode)->GetNormalized(kModeRandom));
    Plug().SetParameterFromHost(kNoteToTranspose, 1.0);
    Plug().SelectPresetFromHost(3);
  });
  // The engine changed at once; no control was touched.
  EXPECT_EQ(Plug().GetShownBank(), 7);
  EXPECT_FALSE(AnyControlDirty());
  EXPECT_EQ(VisibleBanks(), std::vector<int>{0});
  EXPECT_EQ(LitBankButtons(), std::vector<int>{0});
  EXPECT_EQ(Table(kCtrlMode)->GetValue(), 1.0);
  EXPECT_FALSE(Table(kCtrlPivotKey)->IsGrayed());

  Tick();
  EXPECT_EQ(VisibleBanks(), std::vector<int>{7});
  EXPECT_EQ(LitBankButtons(), std::vector<int>{7});
  EXPECT_EQ(Table(kCtrlMode)->GetValue(), 0.0);
  EXPECT_EQ(Table(kCtrlMode + int{kModeRandom})->GetValue(), 1.0);
  EXPECT_TRUE(Table(kCtrlPivotKey)->IsGrayed());
  // A second tick has nothing left to do.
  mHeadless->mPresented.clear();
  Tick();
  EXPECT_TRUE(mHeadless->mPresented.empty());
}

TEST_F(RefreshTest, PlayAndRecordButtonsFollowHoweverTheTransportMoved)
{
  struct Way
  {
    const char* mName;
    std::function<void()> mPrepare, mStart, mStop;
  };
  const auto controller = [this](int value) {
    return [this, value] { OnMidiThread(kControlChange, kLearnedController, static_cast<uint8_t>(value)); };
  };
  const auto hostTransport = [this](bool running) {
    return [this, running] {
      ITimeInfo* time = Plug().GetTimeInfo();
      time->mTempo = 120.0;
      time->mTransportIsRunning = running;
    };
  };
  const Way ways[] = {
    {"a note with Note->Play and Note->Stop",
     [this] {
       SetFromGUI(kNoteToPlay, 1.0);
       SetFromGUI(kNoteToStop, 1.0);
     },
     [this] { OnMidiThread(kNoteOn, 60, 100); }, [this] { OnMidiThread(kNoteOff, 60, 0); }},
    {"a learned controller",
     [this] {
       Plug().SetMidiLearn(true);
       Plug().LearnTarget(-kTagPlay);
       Plug().LearnController(kLearnedController);
     },
     controller(127), controller(0)},
    {"the host's transport with Sync",
     [this] {
       SetFromGUI(kNoteToPlay, 0.0); // else the host's start only arms following
       SetFromGUI(kSync, 1.0);
     },
     hostTransport(true), hostTransport(false)},
  };
  for (const Way& way : ways)
  {
    SCOPED_TRACE(way.mName);
    way.mPrepare();
    way.mStart();
    RunAudio(2 * kIdleInterval);
    ASSERT_TRUE(Plug().IsPlaying());
    EXPECT_EQ(Table(kCtrlPlay)->GetValue(), 0.0);
    Tick();
    EXPECT_EQ(Table(kCtrlPlay)->GetValue(), 1.0);
    way.mStop();
    RunAudio(2 * kIdleInterval);
    ASSERT_FALSE(Plug().IsPlaying());
    Tick();
    EXPECT_EQ(Table(kCtrlPlay)->GetValue(), 0.0);
  }
  SetFromGUI(kSync, 0.0);

  // A recording pass ends by itself after the bank's last step; the recorded notes show in
  // the knobs of the steps.
  ClickOn(Table(kCtrlRecord));
  ASSERT_TRUE(Plug().IsRecording());
  EXPECT_EQ(Table(kCtrlRecord)->GetValue(), 1.0);
  for (int step = 0; step < kStepsPerBank; ++step)
  {
    OnMidiThread(kNoteOn, static_cast<uint8_t>(61 + step % 5), 100);
    RunAudio(64);
    OnMidiThread(kNoteOff, static_cast<uint8_t>(61 + step % 5), 0);
    RunAudio(64);
  }
  ASSERT_FALSE(Plug().IsRecording());
  EXPECT_EQ(Table(kCtrlRecord)->GetValue(), 1.0);
  Tick();
  EXPECT_EQ(Table(kCtrlRecord)->GetValue(), 0.0);
  for (int step = 0; step < kStepsPerBank; ++step)
    EXPECT_EQ(Table(kCtrlStepPitch + step)->GetValue(), Plug().GetParam(kStepPitch + step)->GetNormalized()) << step;
  EXPECT_NE(Table(kCtrlStepPitch + 1)->GetValue(), Table(kCtrlStepPitch + 2)->GetValue());
}

TEST_F(RefreshTest, AControlTargetTurnsItsSynthesizerControlWhilePlaying)
{
  const auto synthControls = [this] {
    std::vector<double> values;
    for (int param = 0; param < kNumSynthParams; ++param)
      values.push_back(Table(kCtrlSynth + param)->GetValue());
    return values;
  };
  for (int step = 0; step < kStepsPerBank; ++step)
    SetFromGUI(kStepControlA + step, 127);
  // A synthesizer parameter as the target moves its control; a MIDI controller moves none.
  for (const int target : {int{kSynthCutoff}, int{kSynthWaveform}, kFirstControllerTarget + 74})
  {
    SCOPED_TRACE(target);
    SetFromGUI(kSynthCutoff, Plug().GetParam(kSynthCutoff)->GetDefault());
    SetFromGUI(kSynthWaveform, Plug().GetParam(kSynthWaveform)->GetDefault());
    SetFromGUI(kControlA, target);
    std::vector<double> expected = synthControls();
    if (target < kNumSynthParams)
      expected[static_cast<size_t>(target)] = 1.0;
    Plug().Start();
    RunAudio(2 * kIdleInterval);
    Tick();
    EXPECT_EQ(synthControls(), expected);
    Plug().Stop();
  }
}

TEST_F(RefreshTest, HostChangesOfParametersAndProgramsShowAtTheNextTick)
{
  // Program 2 differs in a step of the last bank, which the editor does not show.
  constexpr int kHiddenStep = 250;
  Plug().ChangeProgram(2);
  SetFromGUI(kStepPitch + kHiddenStep, 7);
  SetFromGUI(kSwing, 60);
  Plug().ChangeProgram(0);
  IControl* hiddenPitch = Table(kCtrlStepPitch + kHiddenStep);
  IControl* swing = List(91);
  const double swingBefore = swing->GetValue();
  const double pitchBefore = hiddenPitch->GetValue();

  OnHostThread([this] { Plug().SetParameterFromHost(kSwing, 0.9); });
  EXPECT_EQ(swing->GetValue(), swingBefore);
  Tick();
  EXPECT_EQ(swing->GetValue(), Plug().GetParam(kSwing)->GetNormalized());

  OnHostThread([this] { Plug().SelectPresetFromHost(2); });
  EXPECT_EQ(hiddenPitch->GetValue(), pitchBefore);
  Tick();
  EXPECT_EQ(hiddenPitch->GetValue(), Plug().GetParam(kStepPitch + kHiddenStep)->GetNormalized());
  EXPECT_NE(hiddenPitch->GetValue(), pitchBefore);
  EXPECT_EQ(swing->GetValue(), Plug().GetParam(kSwing)->GetNormalized());

  // A controller learned on a step parameter moves that step's knob, shown or not.
  Plug().SetMidiLearn(true);
  Plug().LearnTarget(kStepVelocity + kHiddenStep);
  Plug().LearnController(kLearnedController);
  OnMidiThread(kControlChange, kLearnedController, 127);
  RunAudio(64);
  EXPECT_EQ(Plug().GetParam(kStepVelocity + kHiddenStep)->GetNormalized(), 1.0);
  Tick();
  EXPECT_EQ(Table(kCtrlStepVelocity + kHiddenStep)->GetValue(), 1.0);

  // On a whole-number parameter the knob shows the value the parameter took, not the
  // controller's (64 / 127 lies between two pitches).
  Plug().SetMidiLearn(true);
  Plug().LearnTarget(kStepPitch + kHiddenStep);
  Plug().LearnController(kLearnedController);
  OnMidiThread(kControlChange, kLearnedController, 64);
  RunAudio(64);
  const double pitch = Plug().GetParam(kStepPitch + kHiddenStep)->GetNormalized();
  ASSERT_NE(pitch, 64.0 / 127.0);
  Tick();
  EXPECT_EQ(Table(kCtrlStepPitch + kHiddenStep)->GetValue(), pitch);
}

TEST_F(RefreshTest, AValueSetInTheEditorIsNotUndoneByAnOlderOneFromTheHost)
{
  IControl* swing = List(91);
  OnHostThread([this] { Plug().SetParameterFromHost(kSwing, 0.2); });
  // Before the tick the user turns the knob: the host's value is older than the user's.
  WheelOn(swing, 3);
  const double picked = Plug().GetParam(kSwing)->GetNormalized();
  EXPECT_NE(picked, 0.2);
  Tick();
  EXPECT_EQ(swing->GetValue(), picked);
  EXPECT_EQ(Plug().GetParam(kSwing)->GetNormalized(), picked);
}

TEST_F(RefreshTest, ARefreshWithNothingChangedDrawsNothing)
{
  // Playing within one long step of the shown bank, with auto-select on: the page, the LEDs,
  // the buttons and the tempo read-out stay as they are.
  AutoSelect(true);
  SetFromGUI(kDivision, 0); // "4/1": one step lasts eight seconds at 120 BPM
  Plug().Start();
  RunAudio(kIdleInterval);
  Tick();
  mHeadless->mPresented.clear();
  for (int refresh = 0; refresh < 3; ++refresh)
  {
    RunAudio(kIdleInterval);
    Tick();
  }
  EXPECT_TRUE(Plug().IsPlaying());
  EXPECT_EQ(LitLeds(), (Leds{{0}, {}, {0}, {}}));
  EXPECT_TRUE(mHeadless->mPresented.empty());
}

TEST_F(RefreshTest, TheBankSelectBoxIsRedrawnWhenALoadBringsTheOtherMode)
{
  IControl* box = nullptr;
  for (int i = 0; i < mGraphics->NControls(); ++i)
    if (List(i)->GetParamIdx() == kTagBankSelectMode)
      box = List(i);
  ASSERT_NE(box, nullptr);

  // Program 5 selects banks by itself, program 6 does not; each as a program file and a
  // host chunk; and a bank file in which program 6 selects them too.
  const std::string folder = TestEnvironment::MakeFolder("bank-select-loads");
  const WDL_String autoFile((folder + "/auto.fxp").c_str());
  const WDL_String manualFile((folder + "/manual.fxp").c_str());
  const WDL_String bankFile((folder + "/bank.fxb").c_str());
  ByteChunk autoChunk, manualChunk;
  for (const bool on : {false, true})
  {
    Plug().ChangeProgram(on ? 5 : 6);
    AutoSelect(on);
    Plug().ModifyCurrentPreset();
    ASSERT_TRUE(Plug().SaveProgramAsFXP(on ? autoFile : manualFile));
    ASSERT_TRUE(Plug().SerializeHostChunk(on ? &autoChunk : &manualChunk, false));
  }
  Plug().ChangeProgram(6);
  AutoSelect(true);
  Plug().ModifyCurrentPreset();
  ASSERT_TRUE(Plug().SaveBankAsFXB(bankFile));

  struct Case
  {
    const char* mLoad;
    bool mAutoSelect;
    std::function<bool()> mDo;
  };
  const Case cases[] = {
    {"program change", true, [&] { Plug().ChangeProgram(5); return true; }},
    {"program change by the host", false, [&] {
       OnHostThread([&] { Plug().SelectPresetFromHost(6); });
       return true;
     }},
    {"program file", true, [&] { return Plug().LoadProgramFromFXP(autoFile); }},
    {"program file", false, [&] { return Plug().LoadProgramFromFXP(manualFile); }},
    {"host chunk", false, [&] {
       bool loaded = false;
       OnHostThread([&] { loaded = Plug().UnserializeHostChunk(&manualChunk, false); });
       return loaded;
     }},
    {"host chunk", true, [&] {
       bool loaded = false;
       OnHostThread([&] { loaded = Plug().UnserializeHostChunk(&autoChunk, false); });
       return loaded;
     }},
    // The bank keeps the current program's number: program 6 comes back selecting banks.
    {"bank file", true, [&] { return Plug().LoadBankFromFXB(bankFile); }},
  };
  Plug().ChangeProgram(6);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mLoad);
    // The box shows the other mode, and everything is drawn.
    AutoSelect(!c.mAutoSelect);
    Plug().RedrawParamControls();
    Tick();
    DrawEverything();
    ASSERT_EQ(TextDrawnBy(box), c.mAutoSelect ? "MANUAL SELECT" : "AUTO SELECT");
    mHeadless->mDrawLog.clear();

    ASSERT_TRUE(c.mDo());
    Tick();
    const std::vector<IDrawRecord> drawn = RecordsOf(box);
    ASSERT_FALSE(drawn.empty()) << "the box was not redrawn";
    EXPECT_EQ(drawn.back().mText, c.mAutoSelect ? "AUTO SELECT" : "MANUAL SELECT");
  }
}

TEST_F(RefreshTest, TheTempoReadOutFollowsTheRunningTempo)
{
  auto* tempo = static_cast<IMVTempoControl*>(Table(kCtrlTempo));
  OnHostThread([this] { Plug().SetParameterFromHost(kTempo, Plug().GetParam(kTempo)->GetNormalized(93.0)); });
  RunAudio(kIdleInterval);
  EXPECT_NE(tempo->GetReadout(), 93);
  Tick();
  EXPECT_EQ(tempo->GetReadout(), 93);
}

TEST_F(RefreshTest, WithTheWindowClosedThePeriodicRefreshDoesNothing)
{
  mGraphics->CloseWindow();
  AutoSelect(true);
  PlaceCurrentStep(37);
  RunAudio(kIdleInterval);
  Tick();
  Plug().OnIdle();
  EXPECT_EQ(Plug().GetShownBank(), 0);
  EXPECT_TRUE(LitLeds() == Leds{});
}

} // namespace
