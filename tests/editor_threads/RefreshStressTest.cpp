// The editor under every thread at once, as in a running program: the audio thread
// processing blocks (the periodic refresh with auto-select, learned bank, play, record and
// step commands, step recording), a MIDI thread delivering the controllers and notes, a host
// thread automating parameters and changing programs, and the GUI thread ticking, drawing
// and clicking. Run under the sanitizers (ThreadSanitizer included): no report, and once
// the threads stop, one tick brings every control in line with the engine.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "editor/Bitmaps.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit/graphics/controls/IControl.h"
#include "support/PlugFixture.h"

namespace {

constexpr auto kRunTime = std::chrono::milliseconds(2000);
constexpr int kBlock = 256;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kNoteOff = 0x80;
// Learned controllers.
constexpr uint8_t kBankCC = 20, kPlayCC = 21, kRecordCC = 22, kStepCC = 23, kTempoCC = 24;

void Learn(Gantrix& plug, int target, int controller)
{
  plug.SetMidiLearn(true);
  plug.LearnTarget(target);
  plug.LearnController(controller);
}

void Receive(Gantrix& plug, uint8_t status, uint8_t data1, uint8_t data2)
{
  IMidiMsg msg(0, status, data1, data2);
  WDL_MutexLock lock(plug.GetMutex());
  plug.ProcessMidiMsg(&msg);
}

TEST(RefreshStressTest, AudioMidiHostAndGuiThreadsTogether)
{
  PlugPtr plug = MakeTestPlug();
  ASSERT_NE(plug, nullptr);
  IGraphics* graphics = plug->GetEditorGraphics();
  IGraphicsHeadless* headless = IGraphicsHeadless::Install(graphics);
  ASSERT_NE(graphics->OpenWindow(nullptr), nullptr);
  plug->SetSampleRate(44100.0);
  plug->SetBlockSize(kBlock);
  plug->ResetUnderLock();

  // A program that moves fast through four banks, its Control A on the cutoff.
  const auto set = [&](int param, double value) {
    plug->SetParameterFromGUI(param, plug->GetParam(param)->GetNormalized(value));
  };
  set(kDivision, kNumDivisions - 1);
  set(kControlA, kSynthCutoff);
  for (int bank = 0; bank < 4; ++bank)
    set(kBankEnable + bank, 1.0);
  plug->SetAutoSelectBank(true);
  plug->ModifyCurrentPreset();
  for (const int program : {1, 2, 3})
  {
    plug->ChangeProgram(program);
    set(kStepPitch + 17 * program, program);
  }
  plug->ChangeProgram(0);
  Learn(*plug, kTagShowBank - 5, kBankCC);
  Learn(*plug, -kTagPlay, kPlayCC);
  Learn(*plug, -kTagRecord, kRecordCC);
  Learn(*plug, kStepVelocity + 200, kStepCC);
  Learn(*plug, kTempo, kTempoCC);

  std::atomic<bool> stop{false};
  std::thread audio([&] {
    std::vector<double> left(kBlock), right(kBlock);
    double* outputs[] = {left.data(), right.data()};
    while (!stop.load())
      plug->LockMutexAndProcessDoubleReplacing(nullptr, outputs, kBlock);
  });
  std::thread midi([&] {
    for (int i = 0; !stop.load(); ++i)
    {
      const uint8_t value = static_cast<uint8_t>(i * 37 % 128);
      switch (i % 6)
      {
        case 0: Receive(*plug, kControlChange, kBankCC, 127); break;
        case 1: Receive(*plug, kControlChange, kPlayCC, i % 12 < 6 ? 127 : 0); break;
        case 2: Receive(*plug, kControlChange, kRecordCC, i % 24 < 12 ? 127 : 0); break;
        case 3: Receive(*plug, kControlChange, kStepCC, value); break;
        case 4: Receive(*plug, kControlChange, kTempoCC, value); break;
        default:
          Receive(*plug, kNoteOn, static_cast<uint8_t>(48 + i % 24), 100);
          Receive(*plug, kNoteOff, static_cast<uint8_t>(48 + i % 24), 0);
          break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  std::thread host([&] {
    for (int i = 0; !stop.load(); ++i)
    {
      plug->SetParameterFromHost(kSwing, (i % 10) / 10.0);
      plug->SetParameterFromHost(kMode, (i % 5) / 4.0);
      plug->SetParameterFromHost(kNoteToTranspose, i % 2);
      plug->SetParameterFromHost(kSynthResonance, (i % 7) / 7.0);
      if (i % 8 == 0)
        plug->SelectPresetFromHost(i / 8 % 4);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  });

  // The GUI thread: ticks at a high rate, with the user clicking banks, steps and modes.
  const auto deadline = std::chrono::steady_clock::now() + kRunTime;
  for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i)
  {
    graphics->Tick();
    const int column = i % kStepsPerBank;
    switch (i % 4)
    {
      case 0: headless->Click(400 + 30 * (i % 8), 140); break;       // a bank button
      case 1: headless->Click(124 + 48 * column, 203); break;         // a step switch
      case 2: headless->Wheel(126 + 48 * column, 252, 1); break;      // a pitch knob
      default: headless->Click(510 + 32 * (i % kNumModes), 615); break; // a mode button
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  stop = true;
  audio.join();
  midi.join();
  host.join();

  // Quiet now: one refresh and one tick, and the editor shows the engine.
  plug->OnIdle();
  graphics->Tick();
  WDL_MutexLock lock(plug->GetMutex());
  const int shownBank = plug->GetShownBank();
  for (int bank = 0; bank < kNumBanks; ++bank)
  {
    EXPECT_EQ(plug->GetTableControl(kCtrlBankButton + bank)->GetValue(), bank == shownBank ? 1.0 : 0.0) << bank;
    EXPECT_EQ(plug->GetTableControl(kCtrlStepPitch + bank * kStepsPerBank)->IsHidden(), bank != shownBank) << bank;
  }
  const int mode = plug->GetParam(kMode)->Int();
  for (int m = 0; m < kNumModes; ++m)
    EXPECT_EQ(plug->GetTableControl(kCtrlMode + m)->GetValue(), m == mode ? 1.0 : 0.0) << m;
  EXPECT_EQ(plug->GetTableControl(kCtrlPivotKey)->IsGrayed(), plug->GetParam(kNoteToTranspose)->Bool());
  EXPECT_EQ(plug->GetTableControl(kCtrlPlay)->GetValue(), plug->IsPlaying() ? 1.0 : 0.0);
  EXPECT_EQ(plug->GetTableControl(kCtrlRecord)->GetValue(), plug->IsRecording() ? 1.0 : 0.0);
  for (const int rowBase : {kStepPitch, kStepVelocity})
    for (int step = 0; step < kNumSteps; ++step)
      ASSERT_EQ(plug->GetTableControl(kCtrlStepPitch + (rowBase - kStepPitch) + step)->GetValue(),
                plug->GetParam(rowBase + step)->GetNormalized())
        << rowBase << " " << step;
  EXPECT_EQ(graphics->GetControl(91)->GetValue(), plug->GetParam(kSwing)->GetNormalized());
}

} // namespace
