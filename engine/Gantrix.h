#pragma once
// The product class: the step parameters, the sequencer, its clock and notes, the built-in
// synthesizer, and the editor's control table.
//
// Threads: the audio thread runs ProcessDoubleReplacing with the plug-in lock held; the GUI
// thread runs transport commands, row operations and program operations, which take the
// same (re-entrant) lock. Every member below is read and written under that lock, except
// the editor's: the controls and the members marked GUI thread are touched only there, and
// mRefreshDue is the atomic hand-over to it.

#include <atomic>

#include "engine/Synth.h"
#include "engine/sequencer/PendingNote.h"
#include "engine/sequencer/RandomSteps.h"
#include "engine/synth/InternalSynth.h"
#include "kit/plug/IParam.h"

class IControl;
struct ControlEntry;

// Indices of the editor's control table.
enum EControlTable
{
  kCtrlSynth = 0,
  kCtrlControlA = 16,
  kCtrlControlB = 17,
  kCtrlTempo = 19,
  kCtrlPlay = 20,
  kCtrlRecord = 21,
  kCtrlMode = 22,
  kCtrlPivotKey = 27,
  kCtrlBankButton = 28,
  kCtrlBankLed = 44,
  kCtrlBankLedBlue = 60,
  kCtrlStepSwitch = 76,
  kCtrlStepLed = 332,
  kCtrlStepLedBlue = 348,
  kCtrlStepPitch = 364,
  kCtrlStepOctave = kCtrlStepPitch + kNumSteps,
  kCtrlStepVelocity = kCtrlStepOctave + kNumSteps,
  kCtrlStepGate = kCtrlStepVelocity + kNumSteps,
  kCtrlStepControlA = kCtrlStepGate + kNumSteps,
  kCtrlStepControlB = kCtrlStepControlA + kNumSteps,
  kCtrlStepMute = kCtrlStepControlB + kNumSteps,
  kNumCtrls = kCtrlStepMute + kNumSteps, // 2156
};

class Gantrix : public Synth
{
public:
  static constexpr int kStateVersion = 1200;
  // The first release's state version: versions from it up to kStateVersion are read,
  // others are not states of this plug-in (or are read from the wrong place).
  static constexpr int kOldestStateVersion = 1000;
  static constexpr double kCenterPanGain = 0.7071067811865476;

  explicit Gantrix(const IPlugInstanceInfo& info);
  ~Gantrix() override;

  // Every index of the parameter space: 0..45 the kit's, 46..2093 the step parameters.
  IParam* GetParam(int paramIdx) override;

  // ---- Parameter table and changes. ----
  void InitParams() override;
  void OnParamChange(int paramIdx) override;
  void SetParameterFromGUI(int paramIdx, double normalizedValue) override;

  // ---- Step sequencer. ----
  bool IsStepSkipped(int step);
  bool HasActiveStep() const;
  void RebuildChain();
  int NextStepIndex(int origin);
  void AdvanceStepIndex();
  void NextStep(int offset);
  void Start();
  void Stop();
  void Rewind();
  void StartRecording();
  void StopRecording();
  void RecordNote(int note, int velocity);
  void SetSwingPhase(int phase);
  bool IsTransportIdle() const;
  // True when the step kept by the hold flag or chosen by a search can be read as a step.
  static bool IsValidStep(int step) { return step >= 0 && step < kNumSteps; }
  bool IsPlaying() const { return mPlaying; }
  bool IsRecording() const { return mRecording; }
  int GetCurrentStep() const { return mCurrentStep; }

  // ---- Sequencer clock. ----
  void UpdateTiming();
  void SyncPosition(bool restart);
  void QuantizePosition();
  void AdvanceStep(int offset);
  void FollowHost();
  // "Sync" on: the clock takes the host's tempo (inside a process call; ParamChanges.cpp).
  void TakeHostTempo();
  // Runs the clock over samples start .. start + count - 1 of the block; returns the samples
  // run, fewer when the synthesizer began to sound in a span (it then stops at the end of
  // that control tick, whose audio is rendered next).
  int ProcessSamples(int count, int start);
  double GetTempo() const;
  // The tempo the clock can work with: not a number, 0 or below give 120, beyond
  // kMaxClockTempo gives kMaxClockTempo.
  static double SaneClockTempo(double tempo);
  static constexpr double kDefaultClockTempo = 120.0;
  static constexpr double kMaxClockTempo = 10000.0;

  // ---- Audio block processing. ----
  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override;
  void Reset() override;
  void PresetsChangedByHost() override;

  // ---- Step notes and MIDI output. ----
  void TriggerStep(int offset);
  void SendControlValue(bool controlA);
  void ProcessPendingNote(PendingNote& note, int offset);
  void ServicePendingNotes(int offset);
  void SendNoteOn(PendingNote& note);
  void SendNoteOff(PendingNote& note);
  bool SendMidi(IMidiMsg* msg);
  void SynthNoteOn(int note, int velocity);
  void SynthNoteOff();
  void AllNotesOff() override;
  double GetPanGainL() const { return mPanGainL; }
  double GetPanGainR() const { return mPanGainR; }

  // ---- MIDI input. ----
  void ProcessMidiMsg(IMidiMsg* msg) override;
  void ProcessMidiQueue(int limit);
  // A queued control change of a learned controller: value 0..1 acts on the learn target.
  void HandleLearnedController(int target, double value);
  // Incoming messages lost because a queue was full (any thread).
  long GetDroppedMidiInCount() const { return mMidiQueue.Dropped() + mThruQueue.Dropped(); }

  // ---- Row operations on the shown bank. ----
  void SetRow(int rowBase, double value);
  void ResetRow(int rowBase);
  void AddToRow(int rowBase, int amount);
  void AddToVelocityRow(int amount) { AddToRow(kStepVelocity, amount); }
  void AddToOctaveRow(int amount) { AddToRow(kStepOctave, amount); }
  void AddToGateRow(double amount);
  void TransposePitchRow(int semitones);
  void SetStepPattern(bool muteRow, int code);
  void CopyBank(int fromBank, int toBank, bool redraw);

  // ---- State and programs. ----
  bool SerializeState(ByteChunk* chunk) override;
  int UnserializeState(ByteChunk* chunk, int startPos) override;
  int ParseState(const ByteChunk* chunk, int startPos, ByteChunk* normalized = nullptr) override;
  void ModifyCurrentPreset(const char* name = nullptr) override;
  void ChangeProgram(int index);
  void PasteProgram();
  void InitializeProgram();
  bool GetAutoSelectBank() const { return mAutoSelectBank; }
  // Stored in the state: a change tells the host so.
  void SetAutoSelectBank(bool on)
  {
    if (mAutoSelectBank.exchange(on) != on)
      InformHostOfStateChange();
  }
  int GetStateVersion() const { return mStateVersion; }

  // ---- Editor (editor/). ----
  // The layout and the step grid: once, on the constructing thread, before AttachGraphics.
  void CreateControls();
  void CreateStepGrid();
  // The refresh operations. Any thread. On the editor's GUI thread they change the controls
  // at once; on any other thread they change only engine state (the shown bank, under the
  // plug-in lock), record what the controls owe and wake the GUI, whose tick catches up.
  // OnIdle: the periodic refresh (the audio thread when the form has no idle call, else the
  // host's idle).
  void OnIdle() override;
  void RedrawParamControls() override;
  // Banks outside 0..15 are ignored.
  void ShowBank(int bank);
  void UpdateBankButtons();
  void UpdateStepControlsVisibility();
  void UpdateLeds();
  void UpdateModeButtons();
  void UpdatePivotKeyControl();
  // The GUI thread: brings the controls in line with what other threads recorded.
  void OnGUITick() override;
  // The GUI thread, between ticks: shows what waits for the user (editor/OptionDialogs).
  void OnGUIIdle() override;
  // The GUI thread: the editor closes; an update check that runs is given up.
  void OnGUIClose() override;
  int GetShownBank() const { return mShownBank; }
  // An entry of the control table; null when empty or outside the table.
  IControl* GetTableControl(int index) const;

private:
  // What the GUI tick owes the controls (bits of mRefreshDue).
  enum ERefresh : unsigned
  {
    kRefreshBankPage = 1u << 0, // bank buttons and the visible step controls
    kRefreshModes = 1u << 1,
    kRefreshPivotKey = 1u << 2,
    kRefreshLeds = 1u << 3,
    kRefreshIdle = 1u << 4,     // the periodic refresh
    kRefreshParams = 1u << 5,   // every parameter's controls
  };
  // The engine state the refresh shows, read under the plug-in lock.
  struct EditorState
  {
    int mShownBank = 0;
    int mCurrentStep = 0;
    int mMode = 0;
    bool mPlaying = false;
    bool mRecording = false;
    bool mNoteToTranspose = false;
    bool mAutoSelectBank = false;
  };
  bool OnEditorThread() const;
  // Any thread, never blocks: records refresh bits and wakes the GUI once per tick.
  void RequestRefresh(unsigned refresh);
  EditorState ReadEditorState();
  // The shown bank's engine part; false (nothing changes) for a bank outside 0..15.
  bool SetShownBank(int bank);
  // ---- The GUI thread. ----
  void AttachToEditor(IControl* control);
  // Makes, records in the table and attaches the control of a layout entry.
  IControl* AddControl(const ControlEntry& entry, const char* caption = nullptr);
  IControl* PlaceControl(IControl* control, const ControlEntry& entry);
  void ShowBankButtons(int shownBank);
  void ShowStepPage(int shownBank);
  void ShowLeds(int currentStep, int shownBank);
  void ShowModeButtons(int mode);
  void ShowPivotKey(bool grayed);
  void RefreshPeriodic();
  void RefreshParamControls();
  // A step parameter of row base rowBase (kStepPitch ...) without the virtual lookup.
  IParam& StepParam(int rowBase, int step) { return mStepParams[rowBase - kNumParams + step]; }
  // Moves the clock's positions to a new beat length so that they keep their place in beats.
  void RescaleClock(double oldSamplesPerBeat);
  // The control ticks that begin at or before this offset of a span and have not run yet.
  void RunDueControlTicks(int offset);
  // The synthesizer is on and its voice sounds: the outputs need its audio.
  bool IsSounding() const { return mSynthOn && mInternalSynth.IsActive(); }
  // The synthesizer's audio (when it is on), or silence, for samples [start, end).
  void WriteOutputs(double** outputs, int start, int end);
  void WriteSilence(double** outputs, int start, int end);

protected:
  int32_t mStateVersion = kStateVersion;
  InternalSynth mInternalSynth;
  IParam mStepParams[kNumStepParams];
  int32_t mRenderBufferLength = -1;
  double* mRenderBuffer = nullptr;

  // Cached settings, written only by OnParamChange.
  bool mSynthOn = false;
  bool mSync = false;
  bool mLoop = true;
  bool mResetOnPlay = true;
  bool mNoteToPlay = false;
  bool mNoteToStop = false;
  bool mNoteToTranspose = false;
  int32_t mControlATarget = 26;
  int32_t mControlBTarget = 17;
  int32_t mMode = kModeForward;
  int32_t mDivision = 0;
  int32_t mPivotKey = 60;
  int32_t mMidiChannel = 0;
  double mSwing = 0.5;
  std::atomic<bool> mAutoSelectBank{false}; // set on the GUI thread, stored in a state anywhere

  // Step sequencer.
  int32_t mCurrentStep = 0;
  int32_t mNextPhase = 0;
  int32_t mCurrentPhase = 1;
  bool mBackward = false;
  bool mEndReached = false;
  bool mHoldFirstStep = false;
  bool mActiveSteps[kNumSteps] = {};
  int32_t mActiveStepCount = 0; // entries of mActiveSteps that are true
  RandomSteps mRandom;

  // Step notes.
  PendingNote mNote;
  PendingNote mOverlapNote;

  // Transport.
  bool mHostPlaying = false;
  bool mPlaying = false;
  bool mRecording = false;
  bool mRealign = true;
  int32_t mTransposeNote = 60;
  int32_t mPreviewCountdown = -1;

  // Sequencer clock (positions and lengths in samples).
  double mClockPos = 0.0;
  double mPhaseStart[2] = {0.0, 0.0};
  double mStepLength = 0.0;
  double mPairLength = 0.0;
  double mPhaseLength[2] = {0.0, 0.0};
  double mClockTempo = 120.0;
  bool mHostTempoDue = false; // "Sync" went on outside a process call
  double mLastHostPPQ = 0.0;
  double mSamplesPerBeat = 0.0;

  double mPanGainL = kCenterPanGain;
  double mPanGainR = kCenterPanGain;
  int32_t mIdleCountdown = 0; // used only when IdleFromAudio
  int32_t mIdleInterval = 0;  // used only when IdleFromAudio
  int32_t mShownBank = 0;
  // Incoming messages that "MIDI Thru" passes on, by their offset in the block.
  IMidiQueue mThruQueue{kMidiQueueSize};
  IControl* mControlTable[kNumCtrls] = {};
  // The bank-select mode box, whose value is the auto-select flag it shows (GUI thread).
  IControl* mBankSelectBox = nullptr;
  // Refreshes that threads other than the GUI's recorded for the next GUI tick.
  std::atomic<unsigned> mRefreshDue{0};
  // GUI thread only: the bank whose step controls are visible (-1: not yet arranged), and
  // the step values the last full redraw read under the lock.
  int32_t mPageBank = -1;
  double mStepValueCopy[kNumStepParams] = {};
  // Offset in the current audio block of the sample being processed (0 outside processing):
  // messages sent "now" carry it, so a block's messages never go back in time.
  int32_t mSendOffset = 0;
  // While a block runs as one span: the offset of the next control tick not yet run. Beyond
  // every offset when the block runs tick by tick.
  int32_t mNextSpanTick = kNoSpanTick;
  static constexpr int32_t kNoSpanTick = 0x7FFFFFFF;
  // While a block's leading silence is left unwritten (the caller may skip silent outputs):
  // the sample it begins at. -1 when the outputs are written as they come.
  int32_t mUnwrittenSilenceFrom = -1;
};
