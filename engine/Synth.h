#pragma once
// The plug-in base between the kit and Gantrix: it owns the MIDI queue, the host time
// record, the settings and their paths, the MIDI-learn map, the held notes, the program
// clipboard and the microtuning client, and creates the editor's graphics object.
//
// Every member that the audio thread reads is changed only under the plug-in lock.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/ParamIds.h"
#include "engine/midi/HeldNotes.h"
#include "engine/midi/IMidiQueue.h"
#include "engine/options/OptionStep.h"
#include "engine/options/UpdateCheckWorker.h"
#include "kit/base/ByteChunk.h"
#include "kit/base/ITimeInfo.h"
#include "kit/base/WDL_String.h"
#include "kit/plug/IPlugBase.h"

class IControl;
class IGraphics;
struct MTSClient;

class Synth : public IPlugBase
{
public:
  static constexpr int kEditorWidth = 884;
  static constexpr int kEditorHeight = 670;
  static constexpr int kMidiQueueSize = 1024;

  // info: what the form that makes the plug-in tells it (IPlugBase).
  explicit Synth(const IPlugInstanceInfo& info);
  ~Synth() override;

  // ---- Added virtual operations. ----
  virtual void AllNotesOff() {}
  virtual void InitParams() {}
  // The startup bank file, else the factory bank; true when the startup bank was loaded.
  virtual bool LoadStartupBank();

  // ---- Kit overrides. ----
  void Reset() override;
  void OnParamChange(int paramIdx) override;
  void OnActivate(bool active) override;
  // The GUI thread: resets the learn button once a learn or unlearn completed elsewhere.
  void OnGUITick() override;

  static bool FileExists(WDL_String path);

  // Declares host-visible parameter paramIdx as an Enum with the given texts.
  void InitEnumParam(int paramIdx, const char* name, int defaultValue, int count, const char* const* texts);

  // ---- Held input notes. ----
  void AddHeldNote(int note, int velocity) { mHeldNotes.Add(note, velocity); }
  void RemoveHeldNote(int note) { mHeldNotes.Remove(note); }
  void ClearHeldNotes() { mHeldNotes.Clear(); }
  int GetNumHeldNotes() const { return mHeldNotes.Count(); }

  // ---- MIDI learn. ----
  void SetMidiLearn(bool on) { ArmLearn(false, on); }
  void SetMidiUnlearn(bool on) { ArmLearn(true, on); }
  void LearnController(int controller);
  void LearnTarget(int target);
  void CommitMidiLearn();
  bool IsMidiLearnActive() const { return mLearnArmed; }
  int GetLearnTarget(int controller) const { return mLearnMap[controller]; }

  // ---- Programs. ----
  void ChangeProgram(int index);
  void CopyProgram();
  void PasteProgram();
  void InitializeProgram();
  bool HasClipboardProgram() const { return mProgramClipboard.Size() > 0; }
  int GetCopiedProgramIdx() const { return mCopiedProgramIdx; }
  // Reads an fxb image held in memory (the factory bank); false when nothing was loaded.
  bool LoadBankFromMemory(const uint8_t* bytes, int size);

  // ---- Settings. ----
  int ReadIniFile();
  void WriteIniFile(int which);
  void WriteStartupBank();
  int SetStartupBank(const char* path);
  void UnselectStartupBank();
  void SetProgramFilesPath(const char* folder);
  void SetMidiThru(bool on);
  void SetIgnoreProgramChange(bool on);
  bool GetMidiThru() const { return mMidiThru; }
  bool GetIgnoreProgramChange() const { return mIgnoreProgramChange; }
  // The user's "Editor Size": EditorScale::kNone (Auto) or a scale in percent. Setting it
  // resizes an open editor at its next tick and keeps it in the ini file (this machine's,
  // not in programs or chunks). GUI thread.
  void SetEditorSize(int percent);
  int GetEditorSize() const;
  const char* GetIniPath() const { return mIniPath.Get(); }
  const WDL_String& GetDocumentsPath() const { return mDocumentsPath; }
  const WDL_String& GetProgramFilesPath() const { return mProgramFilesPath; }
  const WDL_String& GetStartupBankPath() const { return mStartupBankPath; }
  bool HasStartupBank() const { return !mStartupBankPath.Empty(); }

  // ---- Microtuning. ----
  int NoteToPitchIndex(int note);
  bool HasTuningMaster();
  bool ShouldFilterNote(int note);
  const char* GetMicroTuningName();

  // ---- Update check (a worker of its own). GUI thread. ----
  // Starts the check unless one runs (false then: a second check starts nothing); its
  // answer wakes the editor, whose tick takes it.
  bool StartUpdateCheck();
  std::optional<UpdateCheckOutcome> TakeUpdateCheckAnswer() { return mUpdateCheck.TakeAnswer(); }
  bool UpdateCheckRunning() const { return mUpdateCheck.Running(); }
  // Gives up a check that runs (the editor closes): returns within a short, bounded time.
  void AbandonUpdateCheck() { mUpdateCheck.Abandon(); }
  // Where the check asks: the build's addresses unless a test points it elsewhere.
  void SetUpdateCheckSettings(const UpdateCheckSettings& settings) { mUpdateCheckSettings = settings; }

  // ---- Problems of the settings file, for the user. ----
  // The next one to tell (a reading problem before a writing one), or kDone. GUI thread;
  // they are recorded on any thread that reads or writes the file and wake the editor.
  OptionStep TakeSettingsProblem();

  IGraphics* GetEditorGraphics() const { return mEditorGraphics; }
  ITimeInfo* GetTimeInfo() { return &mTimeInfo; }

protected:
  // The settings paths, the ini file's creation and its first reading (constructor).
  void InitSettings();
  // Records a problem of the ini file for the editor to show (and says it on stderr).
  void ReportIniError(bool writing);

  // Owns the graphics object until the kit takes it over (AttachGraphics), so that a
  // construction that fails half-way leaves nothing behind.
  std::unique_ptr<IGraphics> mUnattachedGraphics;
  IGraphics* mEditorGraphics = nullptr;
  IMidiQueue mMidiQueue{kMidiQueueSize};
  ITimeInfo mTimeInfo;
  IControl* mPresetMenu = nullptr;
  IControl* mLearnSwitch = nullptr;
  int32_t mCopiedProgramIdx = -1;
  ByteChunk mProgramClipboard;
  MTSClient* mMTSClient = nullptr;
  char mMicroTuningName[256] = {};
  // Switched on the GUI thread, read by the audio thread.
  std::atomic<bool> mMidiThru{false};
  std::atomic<bool> mIgnoreProgramChange{false};
  int32_t mTickRemaining = 0;
  int32_t mTickLength = 0;
  WDL_String mModuleFolder;
  WDL_String mDocumentsPath;
  WDL_String mIniPath;
  WDL_String mProgramFilesPath;
  WDL_String mStartupBankPath;
  int32_t mLearnMap[kNumControllers];
  bool mLearnArmed = false;
  bool mUnlearnMode = false;
  int32_t mPendingLearnCC = -1;
  int32_t mPendingLearnTarget = -1;
  // Set by a completed learn on any thread; the GUI tick turns the learn button off.
  std::atomic<bool> mLearnSwitchResetDue{false};
  HeldNotes mHeldNotes;
  // The settings file's problems not yet shown, one bit each (IniSettings.cpp).
  std::atomic<unsigned> mIniProblems{0};
  UpdateCheckSettings mUpdateCheckSettings;
  // Last: it goes first, before anything its worker's wake-up could reach.
  UpdateCheckWorker mUpdateCheck;

private:
  // Arms learning or unlearning (on) or disarms it, forgetting any half-made assignment.
  void ArmLearn(bool unlearn, bool on);
};

// Creates the editor's graphics object for the plug-in, not yet attached.
IGraphics* MakeGraphics(Synth* plug, int width, int height, int fps);

// x x 1000 rounded to the nearest integer (halves away from zero), times 0.001.
double RoundToThousandths(double x);
