// Editor refresh: the operations that keep the editor's controls in step with the engine.
// Each public operation runs on any thread: on the GUI thread it changes the controls at
// once; elsewhere it records what the controls owe (EditorHandOver.cpp) for the next GUI
// tick. The Show... helpers below run on the GUI thread only and change a control only when
// what it shows differs, so a refresh with nothing new redraws nothing.

#include "editor/IMVTempoControl.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/controls/IControl.h"

namespace {

// The table entries of the step rows, in the order of kStepRowBases.
constexpr int kStepRowTable[kNumStepRows] = {kCtrlStepPitch,    kCtrlStepOctave,   kCtrlStepVelocity,
                                             kCtrlStepGate,     kCtrlStepControlA, kCtrlStepControlB,
                                             kCtrlStepSwitch,   kCtrlStepMute};
// Rows from this one on show plain values (the Skip and Mute flags, 0 or 1).
constexpr int kFirstFlagRow = 6;
static_assert(kStepRowBases[kFirstFlagRow] == kStepSkip);

bool IsBank(int bank)
{
  return bank >= 0 && bank < kNumBanks;
}

// Shows or hides the control; it is marked for drawing only when that changes.
void SetShown(IControl* control, bool shown)
{
  if (control && control->IsHidden() == shown)
    control->Hide(!shown);
}

void SetValue(IControl* control, double value)
{
  if (control)
    control->SetValueFromPlug(value);
}

} // namespace

// ---- Engine state (any thread, under the plug-in lock). ----

bool Gantrix::SetShownBank(int bank)
{
  // A bank outside 0..15 (a current step of 256 has "bank 16") would make the row
  // operations and the LEDs reach steps that do not exist.
  if (!IsBank(bank))
    return false;
  WDL_MutexLock lock(GetMutex());
  mShownBank = bank;
  return true;
}

Gantrix::EditorState Gantrix::ReadEditorState()
{
  WDL_MutexLock lock(GetMutex());
  EditorState state;
  state.mShownBank = mShownBank;
  state.mCurrentStep = mCurrentStep;
  state.mMode = mMode;
  state.mPlaying = mPlaying;
  state.mRecording = mRecording;
  state.mNoteToTranspose = mNoteToTranspose;
  state.mAutoSelectBank = mAutoSelectBank;
  return state;
}

// ---- The refresh operations (any thread). ----

void Gantrix::ShowBank(int bank)
{
  if (!SetShownBank(bank))
    return;
  UpdateBankButtons();
  UpdateStepControlsVisibility();
}

void Gantrix::UpdateBankButtons()
{
  if (!OnEditorThread())
    return RequestRefresh(kRefreshBankPage);
  ShowBankButtons(ReadEditorState().mShownBank);
}

void Gantrix::UpdateStepControlsVisibility()
{
  if (!OnEditorThread())
    return RequestRefresh(kRefreshBankPage);
  ShowStepPage(ReadEditorState().mShownBank);
}

void Gantrix::UpdateLeds()
{
  if (!OnEditorThread())
    return RequestRefresh(kRefreshLeds);
  const EditorState state = ReadEditorState();
  ShowLeds(state.mCurrentStep, state.mShownBank);
}

void Gantrix::UpdateModeButtons()
{
  if (!OnEditorThread())
    return RequestRefresh(kRefreshModes);
  ShowModeButtons(ReadEditorState().mMode);
}

void Gantrix::UpdatePivotKeyControl()
{
  if (!OnEditorThread())
    return RequestRefresh(kRefreshPivotKey);
  ShowPivotKey(ReadEditorState().mNoteToTranspose);
}

void Gantrix::OnIdle()
{
  // Nothing to refresh while the editor is closed: a request made then must not wait for
  // the next open (any thread may ask the graphics object whether its window is open).
  IGraphics* graphics = GetGUI();
  if (!graphics || !graphics->WindowIsOpen())
    return;
  if (!OnEditorThread())
    return RequestRefresh(kRefreshIdle);
  RefreshPeriodic();
}

void Gantrix::RedrawParamControls()
{
  if (!OnEditorThread())
    return RequestRefresh(kRefreshParams);
  RefreshParamControls();
}

// ---- What the controls show (GUI thread). ----

void Gantrix::ShowBankButtons(int shownBank)
{
  for (int bank = 0; bank < kNumBanks; ++bank)
    SetValue(mControlTable[kCtrlBankButton + bank], bank == shownBank ? 1.0 : 0.0);
}

void Gantrix::ShowStepPage(int shownBank)
{
  // Only a change of page touches the step controls: the bank left and the bank shown (all
  // banks the first time).
  if (shownBank == mPageBank)
    return;
  for (int bank = 0; bank < kNumBanks; ++bank)
  {
    if (mPageBank >= 0 && bank != mPageBank && bank != shownBank)
      continue;
    const bool visible = bank == shownBank;
    for (int step = bank * kStepsPerBank; step < (bank + 1) * kStepsPerBank; ++step)
      for (const int row : kStepRowTable)
        SetShown(mControlTable[row + step], visible);
  }
  mPageBank = shownBank;
}

void Gantrix::ShowLeds(int currentStep, int shownBank)
{
  // Division truncates toward zero: a current step of -1 counts as the first bank, column
  // -1 (no column). A step of 256 lies in no bank and lights nothing.
  const int playingBank = currentStep / kStepsPerBank;
  const int column = currentStep % kStepsPerBank;
  const bool inBank = IsBank(playingBank);
  const bool elsewhere = inBank && playingBank != shownBank;
  for (int bank = 0; bank < kNumBanks; ++bank)
  {
    SetShown(mControlTable[kCtrlBankLed + bank], inBank && bank == playingBank);
    SetShown(mControlTable[kCtrlBankLedBlue + bank], elsewhere && bank == playingBank);
  }
  for (int c = 0; c < kStepsPerBank; ++c)
  {
    SetShown(mControlTable[kCtrlStepLed + c], shownBank * kStepsPerBank + c == currentStep);
    SetShown(mControlTable[kCtrlStepLedBlue + c], elsewhere && c == column);
  }
}

void Gantrix::ShowModeButtons(int mode)
{
  for (int m = 0; m < kNumModes; ++m)
    SetValue(mControlTable[kCtrlMode + m], m == mode ? 1.0 : 0.0);
}

void Gantrix::ShowPivotKey(bool grayed)
{
  if (IControl* box = mControlTable[kCtrlPivotKey]; box && box->IsGrayed() != grayed)
    box->GrayOut(grayed);
}

void Gantrix::RefreshPeriodic()
{
  IGraphics* graphics = GetGUI();
  if (!graphics || !graphics->WindowIsOpen())
    return;

  bool autoSelect = false;
  EditorState state;
  int targets[2] = {kNoControlTarget, kNoControlTarget};
  double targetValues[2] = {0.0, 0.0};
  {
    WDL_MutexLock lock(GetMutex());
    autoSelect = mAutoSelectBank;
    if (autoSelect)
      SetShownBank(mCurrentStep / kStepsPerBank);
    state = ReadEditorState();
    targets[0] = mControlATarget;
    targets[1] = mControlBTarget;
    for (int i = 0; i < 2; ++i)
      if (targets[i] >= 0 && targets[i] < kNumSynthParams)
        targetValues[i] = GetParam(targets[i])->GetNormalized();
  }

  if (autoSelect)
  {
    ShowBankButtons(state.mShownBank);
    ShowStepPage(state.mShownBank);
  }
  ShowLeds(state.mCurrentStep, state.mShownBank);
  // During playback the engine sets the synthesizer parameters that Control A and B target
  // without telling the editor: their controls follow here.
  if (state.mPlaying)
    for (int i = 0; i < 2; ++i)
      if (targets[i] >= 0 && targets[i] < kNumSynthParams)
        SetValue(mControlTable[kCtrlSynth + targets[i]], targetValues[i]);
  // The buttons follow playback and recording however they started or ended.
  SetValue(mControlTable[kCtrlPlay], state.mPlaying ? 1.0 : 0.0);
  SetValue(mControlTable[kCtrlRecord], state.mRecording ? 1.0 : 0.0);
  if (auto* tempo = static_cast<IMVTempoControl*>(mControlTable[kCtrlTempo]))
    tempo->UpdateReadout();
}

void Gantrix::RefreshParamControls()
{
  IGraphics* graphics = GetGUI();
  EditorState state;
  {
    // The values are copied under the lock and shown after it, so the audio thread never
    // waits for 2,048 controls.
    WDL_MutexLock lock(GetMutex());
    for (int row = 0; row < kNumStepRows; ++row)
    {
      for (int step = 0; step < kNumSteps; ++step)
      {
        const IParam& param = StepParam(kStepRowBases[row], step);
        mStepValueCopy[row * kNumSteps + step] = row >= kFirstFlagRow ? param.Value() : param.GetNormalized();
      }
    }
    state = ReadEditorState();
    if (graphics)
      IPlugBase::RedrawParamControls();
  }

  if (graphics)
  {
    ShowStepPage(state.mShownBank);
    if (mPresetMenu)
      mPresetMenu->SetDirty(false);
    ShowBankButtons(state.mShownBank);
    ShowModeButtons(state.mMode);
    ShowPivotKey(state.mNoteToTranspose);
    // A program, program file, bank or chunk may bring another bank-select mode.
    SetValue(mBankSelectBox, state.mAutoSelectBank ? 1.0 : 0.0);
  }
  // Every bank's step controls, the hidden ones too.
  for (int row = 0; row < kNumStepRows; ++row)
    for (int step = 0; step < kNumSteps; ++step)
      SetValue(mControlTable[kStepRowTable[row] + step], mStepValueCopy[row * kNumSteps + step]);
}
