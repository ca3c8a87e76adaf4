#pragma once
// The kit's plug-in base: host-visible parameters, programs, the plug-in lock, sample rate
// and block size, state serialisation, the editor's graphics object and MIDI output. It
// knows no plug-in format: the plug-in class is built once against it, and each form
// (IPlugVST, IPlugStandalone, ...) is an adapter that makes and owns a plug-in object and
// talks to the host. What the plug-in tells its host goes through IPlugHost; a plug-in
// object made without a form tells nobody.
//
// Threads: construction and destruction run on one thread before and after any callback.
// Everything that reads or changes plug-in state runs with the plug-in lock held (GetMutex);
// the lock is re-entrant, so locked operations call each other freely. The audio thread holds
// it for every block; every other thread holds it only to swap prepared state in or out (a
// few microseconds): parsing, serialising and formatting happen outside it, and the host is
// never called while it is held.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "kit/plug/IParam.h"
#include "kit/base/ByteChunk.h"
#include "kit/base/ByteOrder.h"
#include "kit/base/IMidiMsg.h"
#include "kit/base/ITimeInfo.h"
#include "kit/base/WDL_Mutex.h"
#include "kit/base/WDL_String.h"
#include "kit/plug/IPreset.h"
#include "kit/plug/format/BankEntry.h"
#include "kit/plug/format/ChunkHeader.h"

class IGraphics;
class IMidiOutputListener;
class IPlugHost;

// The clamp of IParam::Set, applied to a value without changing the parameter.
inline double ClampToParam(const IParam& param, double value)
{
  if (param.GetMin() > value)
    return param.GetMin();
  if (value > param.GetMax())
    return param.GetMax();
  return value;
}

struct IPlugDescription
{
  int mNumParams = 0;
  const char* mChannelIOs = "";
  int mNumPresets = 0;
  const char* mEffectName = "";
  const char* mProductName = "";
  const char* mMfrName = "";
  int mVersion = 0; // 0xMMmmpp
  int32_t mUniqueID = 0;
  int32_t mMfrID = 0;
  int mLatency = 0;
  bool mDoesMidi = false;
  bool mDoesChunks = false;
  bool mIsInstrument = false;
  int mSideChainChannels = 0;
};

// What the form that makes a plug-in object tells it: where its host calls go, and what
// differs between forms at run time.
struct IPlugInstanceInfo
{
  // The form that makes and owns the object; null: none (the object tells nobody).
  IPlugHost* mHost = nullptr;
  // The host has a transport the plug-in can follow (GetTime): the editor offers to.
  bool mHasHostClock = false;
  // The form has no idle call: the plug-in drives its periodic editor refresh (OnIdle) from
  // its audio processing.
  bool mIdleFromAudio = false;
};

class IPlugBase
{
public:
  static constexpr double kDefaultSampleRate = 44100.0;
  static constexpr int kDefaultBlockSize = 1024;

  // info.mHost, when there is one, hears of the object first (IPlugHost::AttachPlug).
  explicit IPlugBase(const IPlugDescription& description, const IPlugInstanceInfo& info = IPlugInstanceInfo());
  virtual ~IPlugBase();
  IPlugBase(const IPlugBase&) = delete;
  IPlugBase& operator=(const IPlugBase&) = delete;

  // ---- Operations the plug-in overrides. Each states the threads that call it. ----

  // Sample rate or block size changed; any thread that configures audio, lock held.
  virtual void Reset() {}
  // A parameter changed; any thread, lock held.
  virtual void OnParamChange(int /*paramIdx*/) {}
  // One audio block; the audio thread, lock held. Outputs are two channels of nFrames.
  virtual void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames);
  // Periodic editor refresh; the audio thread (IdleFromAudio) or the host's idle thread.
  // Controls live on the GUI thread: from here only record what is due (atomics) and call
  // IGraphics::WakeUp; OnGUITick applies it.
  virtual void OnIdle() {}
  // The graphics object's tick, on its GUI thread, before it draws what changed. No lock of
  // the graphics object is held, so this may take the plug-in lock. The place to bring
  // controls in line with state that other threads changed.
  virtual void OnGUITick() {}
  // The GUI loop's turn after each tick (IGraphics::RunLoop), on its GUI thread, with no
  // menu, box or dialog open: the place to show what waits for the user (a message that
  // arrived from another thread). What opens here is modal; the editor refreshes meanwhile.
  virtual void OnGUIIdle() {}
  // The editor window was opened / is about to close; the GUI thread.
  virtual void OnGUIOpen() {}
  virtual void OnGUIClose() {}
  // The host activates or suspends the plug-in; lock held.
  virtual void OnActivate(bool /*active*/) {}
  // An incoming MIDI message; the host's event thread (lock held) or the MIDI driver's thread.
  virtual void ProcessMidiMsg(IMidiMsg* /*msg*/) {}
  // State chunk of the live state; lock held.
  virtual bool SerializeState(ByteChunk* chunk);
  // Reads a state chunk from startPos; returns the position after it, or -1. Lock held.
  virtual int UnserializeState(ByteChunk* chunk, int startPos);
  // An editor control moved a parameter; the GUI thread.
  virtual void SetParameterFromGUI(int paramIdx, double normalizedValue);
  // Puts every parameter's value into its editor controls; any thread that loads a program
  // (off the GUI thread the values reach the controls at the graphics object's next tick).
  virtual void RedrawParamControls();
  // Checks one state chunk at startPos without changing anything: the position after it,
  // or -1 when it is short, corrupt or of a version the plug-in does not know. When
  // normalized is given, appends the chunk that SerializeState would write after reading
  // this one (values clamped to their ranges).
  // Any thread: it reads only the parameters' ranges, which never change after construction.
  virtual int ParseState(const ByteChunk* chunk, int startPos, ByteChunk* normalized = nullptr);
  // Stores the live state into the current program (and names it when name is not empty).
  virtual void ModifyCurrentPreset(const char* name = nullptr);
  // A stored program was loaded into the plug-in; lock held.
  virtual void PresetsChangedByHost() {}
  // Every parameter record of the index space (the kit's host-visible ones here).
  virtual IParam* GetParam(int paramIdx);

  // ---- Operations the form answers (IPlugHost says when each is called). Without a form
  // they do nothing; virtual so that a plug-in may look at what it tells (the kit's tests
  // log it). ----
  // Only host-visible parameters (0..NParams()-1) reach the host.
  virtual void BeginInformHostOfParamChange(int paramIdx);
  virtual void InformHostOfParamChange(int paramIdx, double normalizedValue);
  virtual void EndInformHostOfParamChange(int paramIdx);
  virtual void InformHostOfProgramChange();
  // Something the host saves changed without a host-visible parameter (an edit of steps).
  virtual void InformHostOfStateChange();
  // Fills timeInfo from the host's transport; leaves it untouched where there is none.
  // Lock held.
  virtual void GetTime(ITimeInfo* timeInfo);
  // True when GetTime can ask the host now; a host's time information is valid only inside
  // its process call, so a plug-in asks again at the next block. Lock held.
  virtual bool HostTimeAvailable();
  // Sends one message on (the MIDI output listener hears it first); true when it went out.
  // Any thread, normally the audio thread. A form's port may throw (the stand-alone
  // program's RtMidi port): the caller catches it.
  virtual bool SendMidiMsg(IMidiMsg* msg);
  // Takes the editor's graphics object over (deleted with the plug-in) and tells the form.
  // The constructing thread.
  void AttachGraphics(IGraphics* graphics);

  // ---- Parameters and programs. ----
  int NParams() const { return static_cast<int>(mParams.size()); }
  int NPresets() const { return static_cast<int>(mPresets.size()); }
  // Any thread: changed under the lock, read without it.
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx.load(std::memory_order_acquire); }
  // Lock held: names change on other threads.
  const char* GetPresetName(int idx) const;
  // Loads a stored program, or stores the live state into one never stored. Allocates
  // nothing (program storage is prepared at every reset): a MIDI program change runs it on
  // the audio thread.
  bool RestorePreset(int idx);
  void EnsureDefaultPreset();
  // Gives every program room for a state, so that storing one never allocates. Any thread
  // but the audio thread; the kit runs it at every reset, a bank load prepares the programs
  // it brings.
  void PrepareProgramStorage();
  bool SerializeParams(ByteChunk* chunk);
  // Reads the host-visible parameters; a short or corrupt block changes nothing and gives -1.
  int UnserializeParams(ByteChunk* chunk, int startPos);
  // The ParseState of the host-visible parameters' block.
  int ParseParams(const ByteChunk* chunk, int startPos, ByteChunk* normalized = nullptr);
  // OnParamChange for every host-visible parameter, in index order.
  void OnParamReset();
  // Tells the host every host-visible parameter's normalised value.
  void DirtyParameters();

  // ---- The bank body, program and bank files, host chunks. ----
  // Every program's name, initialised flag and state, in index order. Takes each program
  // under the lock in turn and writes it outside; bank loads wait meanwhile (a caller that
  // holds the lock gets the whole bank under it).
  bool SerializePresets(ByteChunk* chunk);
  // Checks a bank body from startPos to the chunk's end without changing anything, and
  // puts each program as it would be stored into *presets (states normalised as ParseState
  // does). The body must be laid out exactly as SerializePresets writes it: one entry per
  // program, each name within the kit's limit, each flag 0 or 1, each state of a known
  // version, every entry ending where the next begins and the last at the chunk's end.
  // Returns the chunk's size, or -1. Any thread (see ParseState).
  int ParsePresets(const ByteChunk* chunk, int startPos, std::vector<IPreset>* presets);
  // Reads a bank body into the programs and restores the current one; the position after
  // it (the chunk's end). A body that ParsePresets refuses changes nothing and gives -1.
  // Parsed and prepared outside the lock, swapped in under it.
  virtual int UnserializePresets(ByteChunk* chunk, int startPos);
  // Checks what follows the chunk header of a program chunk: a state, then either the
  // chunk's end or the program's name ending there. Returns the position after the state,
  // or -1; *name gets the name ("" when there is none). Any thread (see ParseState).
  int ParseProgramChunk(const ByteChunk* chunk, int statePos, std::string* name);
  // Program (fxp) and bank (fxb) files; true on success. A load that fails changes nothing;
  // a save that fails leaves the old file as it was. The thread of the editor's menus (the
  // startup bank: the constructing thread).
  bool SaveProgramAsFXP(const WDL_String& path);
  bool LoadProgramFromFXP(const WDL_String& path);
  bool SaveBankAsFXB(const WDL_String& path);
  bool LoadBankFromFXB(const WDL_String& path);
  // The files' bytes: what the savers write, and the loaders on a file image in memory.
  bool MakeProgramFile(ByteChunk* file);
  bool MakeBankFile(ByteChunk* file);
  bool LoadProgramFromImage(ByteChunk* file);
  bool LoadBankFromImage(ByteChunk* file);
  // Host chunks: the state every form saves with its host (the VST2 chunks; other forms
  // save the same bytes). A program chunk is the chunk header, the state and the
  // program's name (int32 length, characters); a bank chunk is the chunk header and the
  // bank body, written after the live state was stored into the current program. Asked
  // for a bank, a chunk with the header is read only as a bank (of kit chunk version
  // kIPlugChunkVersion or later); one without it as a bare program state. The host's
  // thread; the state is taken under the lock and written out after it (the bank one program
  // at a time). Reading a short, damaged or foreign chunk changes nothing.
  bool SerializeHostChunk(ByteChunk* chunk, bool bank);
  bool UnserializeHostChunk(ByteChunk* chunk, bool bank);

  // ---- Host requests with bounds checks. Any host thread; each takes the lock. ----
  // Sets a host-visible parameter from a normalised value; values outside 0..1 are clamped,
  // a value that is not a number counts as 0. False for an index outside 0..NParams()-1.
  bool SetParameterFromHost(int paramIdx, double normalizedValue);
  // The normalised value of a host-visible parameter; 0 outside the index range.
  double GetParameterForHost(int paramIdx);
  // Sets a host-visible parameter to the value whose display text is text; false when the
  // index is out of range or no display text matches.
  bool SetParameterFromDisplayText(int paramIdx, const char* text);
  // Renames program idx (cut to IPreset::kMaxNameLength); false outside 0..NPresets()-1.
  bool SetPresetName(int idx, const char* name);
  // Renames the program that is current at the moment of the call.
  bool SetCurrentPresetName(const char* name);
  // Stores the live state into the current program, then makes program idx current.
  // False (and nothing changes) outside 0..NPresets()-1.
  bool SelectPresetFromHost(int idx);

  // ---- Audio configuration. ----
  static constexpr double kMinSampleRate = 1000.0; // below it a control tick has no samples
  static constexpr double kMaxSampleRate = 1536000.0;
  static constexpr int kMaxBlockSize = 1 << 16;

  double GetSampleRate() const { return mSampleRate; }
  int GetBlockSize() const { return mBlockSize; }
  // Plain setters for a caller that resets by itself afterwards (the stand-alone shell).
  void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
  void SetBlockSize(int blockSize) { mBlockSize = blockSize; }
  // Runs the plug-in's Reset under the lock and marks the plug-in ready to process.
  void ResetUnderLock();
  // Processes one block under the lock; silence before the first reset, while suspended
  // or without outputs.
  void LockMutexAndProcessDoubleReplacing(double** inputs, double** outputs, int nFrames);
  // The same for a wrapper that holds the lock already and hands the host another sample
  // format: the plug-in may leave the outputs of a wholly silent block unwritten. True when
  // the block is silence and the outputs were not written (the wrapper writes the silence
  // in the host's format).
  bool ProcessOrSkipSilenceUnderLock(double** inputs, double** outputs, int nFrames);

  // ---- Host life cycle (a host that suspends and resumes). Any host thread, lock taken. ----
  // Reset at the current rate and block size, then OnActivate(true). Nothing when active.
  void Resume();
  // OnActivate(false); processing gives silence until the next Resume. Nothing when suspended.
  void Suspend();
  // A new rate or block size: while active in the order suspend, change, reset, resume;
  // while suspended the change waits for the next Resume. Values outside the supported
  // range (or not a number) are rejected with false and change nothing.
  bool ChangeSampleRate(double sampleRate);
  bool ChangeBlockSize(int blockSize);

  // ---- Identity. ----
  const char* GetEffectName() const { return mDescription.mEffectName; }
  const char* GetProductName() const { return mDescription.mProductName; }
  const char* GetMfrName() const { return mDescription.mMfrName; }
  // 0x10200 as is, or decimal 10200 (major x 10000 + minor x 100 + patch).
  int GetEffectVersion(bool decimal) const;
  int32_t GetUniqueID() const { return mDescription.mUniqueID; }
  int32_t GetMfrID() const { return mDescription.mMfrID; }
  int GetLatency() const { return mDescription.mLatency; }
  bool DoesMIDI() const { return mDescription.mDoesMidi; }
  bool DoesStateChunks() const { return mDescription.mDoesChunks; }
  bool IsInstrument() const { return mDescription.mIsInstrument; }
  int NInChannels() const { return mInputChannels; }
  int NOutChannels() const { return mOutputChannels; }

  // ---- The form. ----
  IPlugHost* GetHost() const { return mHost; }
  // The host has a transport to follow (IPlugInstanceInfo::mHasHostClock).
  bool HasHostClock() const { return mHasHostClock; }
  // The plug-in refreshes its editor from its audio processing (mIdleFromAudio).
  bool IdleFromAudio() const { return mIdleFromAudio; }

  IGraphics* GetGUI() const { return mGraphics; }
  WDL_Mutex* GetMutex() { return &mMutex; }
  void SetMidiOutputListener(IMidiOutputListener* listener) { mMidiOutputListener = listener; }

protected:
  // Within ProcessDoubleReplacing (audio thread, lock held): true when the caller can do
  // without the outputs of a block that is silence from start to end. The plug-in may then
  // leave them unwritten and call SkipSilentOutputs instead.
  bool MaySkipSilentOutputs() const { return mMaySkipSilence; }
  void SkipSilentOutputs() { mSilenceSkipped = true; }
  IPreset* GetPreset(int idx);

  std::vector<IParam> mParams;
  std::vector<IPreset> mPresets;
  std::atomic<int> mCurrentPresetIdx{0}; // written under the lock
  WDL_Mutex mMutex;
  // Held by whatever reads or replaces the whole program list (bank chunks and files) on the
  // host's and the GUI's threads, always before the plug-in lock; the audio thread never
  // takes it.
  std::mutex mBankMutex;

private:
  // A bank body's programs, as SerializePresets writes them, with the lock held.
  bool AppendPresetsUnderLock(ByteChunk* chunk);
  bool IsHostVisible(int paramIdx) const { return paramIdx >= 0 && paramIdx < NParams(); }

  IPlugDescription mDescription;
  // The size of a state, once PrepareProgramStorage measured it (0 before).
  std::atomic<int> mProgramStorageSize{0};
  int mInputChannels = 0;
  int mOutputChannels = 0;
  double mSampleRate = kDefaultSampleRate;
  int mBlockSize = kDefaultBlockSize;
  bool mIsReset = false;
  bool mActive = false;
  bool mMaySkipSilence = false; // during one block of ProcessOrSkipSilenceUnderLock
  bool mSilenceSkipped = false;
  IGraphics* mGraphics = nullptr;
  IMidiOutputListener* mMidiOutputListener = nullptr;
  IPlugHost* mHost = nullptr;
  bool mHasHostClock = false;
  bool mIdleFromAudio = false;
};
