#pragma once
// The kit's base for the VST2 plug-in library: turns the host's calls through the effect
// record into calls on IPlugBase, and the plug-in's MIDI output, parameter and program
// notifications and time queries into calls of the host's callback. Checks, the life cycle
// and state live in IPlugBase; this class only translates.
//
// Threads: the host calls the dispatcher and the parameter functions from its GUI or worker
// threads and the process functions from its audio thread; every call that touches plug-in
// state takes the plug-in lock, and host threads only for as long as it takes to swap
// state in or out. The MIDI output storage is made at construction: the audio thread never
// allocates. The host is never called with the lock held: its time information is fetched
// at the start of a process call, before the lock, and what the plug-in tells it under the
// lock (automation, edits, display updates) waits until the call that caused it has left
// the lock. The editor runs on a thread of its own (IEditorThread): the host's editor
// requests only open, close and signal it, and what the editor tells the host reaches the
// host at its next idle request, on the host's thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "kit/plug/IPlugBase.h"
#include "kit/vst2/HostNotificationQueue.h"
#include "kit/vst2/VstAbi.h"

class IEditorThread;

struct IPlugVSTInstanceInfo
{
  VstHostCallback mVSTHostCallback = nullptr;
};

class IPlugVST : public IPlugBase
{
public:
  // Messages one block can carry to the host, and messages sent between blocks that wait
  // for the next one. When either is full, further messages are dropped and counted.
  static constexpr int kMaxBlockMidiOut = 1024;
  static constexpr int kMaxPendingMidiOut = 1024;

  IPlugVST(const IPlugVSTInstanceInfo& info, const IPlugDescription& description);
  ~IPlugVST() override;

  // The record the host talks through; it lives exactly as long as the plug-in object.
  AEffect* GetAEffect() { return &mAEffect; }
  VstHostCallback GetHostCallback() const { return mHostCallback; }

  // ---- What the engine's calls into the kit reach in this build. ----
  // During a process call (audio thread): the message goes to the host with this block's
  // events. Outside one (any thread): it waits, under the plug-in lock, for offset 0 of
  // the next block.
  bool SendMidiMsg(IMidiMsg* msg) override;
  // Inside a process call: fills timeInfo from the host's transport of this block (fetched
  // before the lock); untouched when the host gives none. Outside one the host is not asked.
  void GetTime(ITimeInfo* timeInfo) override;
  bool HostTimeAvailable() override { return mInProcess; }
  // Notifications: at once without the lock; from the editor's thread at the host's next
  // idle request; under the lock once the host's call that caused them (or the block)
  // has left it.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  void InformHostOfProgramChange() override;
  // Also announces the editor to the host (flag and rectangle).
  void AttachGraphics(IGraphics* graphics) override;

  // Messages lost because the output storage was full (read on any thread).
  int GetDroppedMidiOutCount();

private:
  // Entry points in the record; each finds the object through AEffect::object.
  static VstIntPtr VSTDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt);
  static void VSTProcess(AEffect* effect, float** inputs, float** outputs, VstInt32 frames);
  static void VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 frames);
  static void VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs, VstInt32 frames);
  static void VSTSetParameter(AEffect* effect, VstInt32 index, float normalized);
  static float VSTGetParameter(AEffect* effect, VstInt32 index);

  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  VstIntPtr CallHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  // A notification for the host: delivered at once, or queued when the lock is held or it
  // comes from the editor's thread.
  void Notify(HostNotificationQueue::EKind kind, int paramIdx, float value = 0.0f);
  void Deliver(const HostNotificationQueue::Notification& notification);
  // What was told under the lock, once the caller has left it (never waits: another thread
  // delivering already takes these along).
  void DeliverLockedNotifications();
  // The host's time information for the block about to run; the audio thread, before the lock.
  void FetchBlockTime();

  void ProcessFloat(float** outputs, int frames, bool accumulate);
  void ProcessDouble(double** inputs, double** outputs, int frames);
  // One block with the lock held: carried messages first, then the engine's. With
  // maySkipSilence the outputs of a silent block may stay unwritten: true when they did.
  bool RunBlock(double** inputs, double** outputs, int frames, bool maySkipSilence);
  void BeginBlock(int frames);
  void DeliverBlockMidi();
  void ProcessHostEvents(const VstEvents* events);
  // Makes the float-to-double scratch buffers fit the block size (host thread, not audio).
  void PrepareScratch();

  VstIntPtr GetChunk(void** data, bool isBank);
  VstIntPtr SetChunk(const void* data, VstIntPtr size, bool isBank);

  // ---- The editor (host's GUI thread). ----
  VstIntPtr OpenEditor(void* parent);
  void ShutEditor();
  // The host's idle request: the plug-in's refresh under the lock, then what the editor
  // told meanwhile, without the lock.
  void EditorIdle();
  // A notification from the editor's thread waits for the host's thread; true when queued.
  bool QueueFromEditor(HostNotificationQueue::EKind kind, int paramIdx, float value = 0.0f);
  void DeliverEditorNotifications();
  // The editor's size at its scale: what the rectangle tells the host; a new size of the
  // open editor (a change of scale, on the editor's thread) waits for the host's thread and
  // asks the host to size its window so.
  void UpdateEditorRect();
  void RequestEditorSize(int width, int height);
  void DeliverEditorSize();

  AEffect mAEffect{};
  VstHostCallback mHostCallback;
  ERect mEditorRect{};
  std::atomic<uint32_t> mRequestedEditorSize{0}; // width << 16 | height; 0: none
  std::unique_ptr<IEditorThread> mEditor; // made when the graphics object is attached
  HostNotificationQueue mEditorNotifications;
  HostNotificationQueue mLockedNotifications; // told with the lock held, by any thread
  // What the last get-chunk handed out; valid until the next call. Host threads only.
  ByteChunk mHostChunk;
  std::mutex mHostChunkMutex;
  // The host's time information of the current block: written by the audio thread before
  // it takes the lock, read by it inside the block.
  VstTimeInfo mBlockTimeInfo{};
  bool mBlockTimeValid = false;

  // Output MIDI of the current block (audio thread) and messages waiting for the next
  // block; both changed only with the plug-in lock held.
  VstMidiEvent mBlockEvents[kMaxBlockMidiOut] = {};
  VstEventList<kMaxBlockMidiOut> mBlockEventList;
  VstMidiEvent mPendingEvents[kMaxPendingMidiOut] = {};
  int mNumPending = 0;
  bool mInProcess = false;
  int mBlockFrames = 0;
  int mDroppedMidiOut = 0;

  // Double-precision stand-ins for the host's float buffers; made on a host thread when the
  // block size is set or the plug-in resumes, never on the audio thread.
  double* mScratch = nullptr; // 4 channels (2 in, 2 out) of mScratchFrames
  int mScratchFrames = 0;
  int mOversizeBlocks = 0;
};
