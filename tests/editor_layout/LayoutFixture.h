#pragma once
// The editor as the layout builds it, on a real plug-in object: the fixture of the layout and
// refresh tests. The test thread is the editor's GUI thread; RunAudio, OnHostThread and
// OnMidiThread run engine work on a thread of its own (and wait for it), as a sound device,
// a host or a MIDI driver does, so the refresh must hand its control changes to the next
// Tick.

#include <functional>
#include <thread>
#include <vector>

#include "engine/Gantrix.h"
#include "support/EditorFixture.h"

class LayoutTest : public EditorFixture
{
protected:
  static constexpr uint8_t kNoteOn = 0x90;
  static constexpr uint8_t kNoteOff = 0x80;
  static constexpr uint8_t kControlChange = 0xB0;

  bool KeepLayout() const override { return true; }

  IControl* Table(int index) { return Plug().GetTableControl(index); }
  IControl* List(int index) const { return mGraphics->GetControl(index); }

  void RunAudio(long long samples)
  {
    std::thread([this, samples] { mRig.Run(samples); }).join();
  }
  static void OnHostThread(const std::function<void()>& work) { std::thread(work).join(); }
  void OnMidiThread(uint8_t status, uint8_t data1, uint8_t data2)
  {
    std::thread([=, this] { mRig.Receive(status, data1, data2); }).join();
  }
  void Tick() { mGraphics->Tick(); }

  // The entries first .. first + count - 1 of the table whose control is visible, as offsets.
  std::vector<int> Visible(int first, int count)
  {
    std::vector<int> visible;
    for (int i = 0; i < count; ++i)
      if (!Table(first + i)->IsHidden())
        visible.push_back(i);
    return visible;
  }
  // The banks whose step controls are visible (all eight of every step).
  std::vector<int> VisibleBanks()
  {
    std::vector<int> banks;
    for (int bank = 0; bank < kNumBanks; ++bank)
    {
      int shown = 0;
      for (int step = bank * kStepsPerBank; step < (bank + 1) * kStepsPerBank; ++step)
        for (const int row : {kCtrlStepSwitch, kCtrlStepPitch, kCtrlStepOctave, kCtrlStepVelocity, kCtrlStepGate,
                              kCtrlStepControlA, kCtrlStepControlB, kCtrlStepMute})
          shown += Table(row + step)->IsHidden() ? 0 : 1;
      EXPECT_TRUE(shown == 0 || shown == 8 * kStepsPerBank) << "bank " << bank << " half shown";
      if (shown > 0)
        banks.push_back(bank);
    }
    return banks;
  }
  // The bank buttons that are on.
  std::vector<int> LitBankButtons()
  {
    std::vector<int> lit;
    for (int bank = 0; bank < kNumBanks; ++bank)
      if (Table(kCtrlBankButton + bank)->GetValue() >= 0.5)
        lit.push_back(bank);
    return lit;
  }

  // Sets a parameter's plain value on this thread, as a control of the editor does.
  void SetFromGUI(int paramIdx, double value)
  {
    Plug().SetParameterFromGUI(paramIdx, Plug().GetParam(paramIdx)->GetNormalized(value));
  }
  // Makes step (0..255) the current step without playing: only its bank plays and the steps
  // before it there are skipped, then a rewind finds it. -1: a rewind in a forward mode that
  // finds no step; 256: the same in reverse.
  void PlaceCurrentStep(int step)
  {
    const bool none = step < 0 || step >= kNumSteps;
    const int bank = none ? 0 : step / kStepsPerBank;
    SetFromGUI(kMode, step >= kNumSteps ? kModeReverse : kModeForward);
    for (int b = 0; b < kNumBanks; ++b)
      SetFromGUI(kBankEnable + b, b == bank ? 1.0 : 0.0);
    for (int s = bank * kStepsPerBank; s < (bank + 1) * kStepsPerBank; ++s)
      SetFromGUI(kStepSkip + s, none || s < step ? 1.0 : 0.0);
    WDL_MutexLock lock(Plug().GetMutex());
    Plug().RebuildChain();
    Plug().Rewind();
  }
};
