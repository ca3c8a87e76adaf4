#pragma once
// The VST2 form: an adapter that owns one plug-in object and translates between it and a
// VST2 host. The host's calls through the effect record become calls on IPlugBase; the
// plug-in's MIDI output, parameter and program notifications and time queries (IPlugHost)
// become calls of the host's callback. Checks, the life cycle and state live in IPlugBase;
// this class only translates.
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
#include <functional>
#include <memory>
#include <mutex>

#include "kit/base/ByteChunk.h"
#include "kit/form/BlockMidiOutput.h"
#include "kit/form/BlockTimeInfo.h"
#include "kit/form/DoubleScratch.h"
#include "kit/form/HostNotifier.h"
#include "kit/plug/IPlugBase.h"
#include "kit/plug/IPlugHost.h"
#include "kit/vst2/VstAbi.h"

class IEditorThread;

class IPlugVST final : public IPlugHost
{
public:
  // Messages one block can carry to the host, and messages sent between blocks that wait
  // for the next one. When either is full, further messages are dropped and counted.
  static constexpr int kMaxBlockMidiOut = BlockMidiOutput::kMaxBlockMessages;
  static constexpr int kMaxPendingMidiOut = BlockMidiOutput::kMaxPendingMessages;

  // Makes the plug-in object from what the form tells it; null when it cannot be made. It
  // must not throw (the engine's CreatePlug does not).
  using PlugMaker = std::function<IPlugBase*(const IPlugInstanceInfo& info)>;

  // What the VST2 form tells the plug-in it makes: the host has a transport to follow, and
  // the editor is refreshed by the host's idle requests.
  static IPlugInstanceInfo InstanceInfo(IPlugHost* host);

  // The form with its plug-in object for the host with this callback, or null when the
  // object cannot be made. The host owns the result through its effect record: its close
  // request deletes the form and the object.
  static IPlugVST* Create(VstHostCallback hostCallback, const PlugMaker& make);
  ~IPlugVST() override;
  IPlugVST(const IPlugVST&) = delete;
  IPlugVST& operator=(const IPlugVST&) = delete;

  // The record the host talks through; it lives exactly as long as the form.
  AEffect* GetAEffect() { return &mAEffect; }
  VstHostCallback GetHostCallback() const { return mHostCallback; }
  IPlugBase* Plug() const { return mPlug; }

  // Messages lost because the output storage was full (read on any thread).
  int GetDroppedMidiOutCount();

  // ---- What the plug-in tells its form (IPlugHost). ----
  void AttachPlug(IPlugBase* plug) override;
  // During a process call (audio thread): the message goes to the host with this block's
  // events. Outside one (any thread): it waits, under the plug-in lock, for offset 0 of
  // the next block.
  bool SendMidiMsg(const IMidiMsg& msg) override;
  // Notifications: at once without the lock; from the editor's thread at the host's next
  // idle request; under the lock once the host's call that caused them (or the block)
  // has left it.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  // The host's display of programs and names is brought up to date.
  void InformHostOfProgramChange() override;
  // Inside a process call: fills timeInfo from the host's transport of this block (fetched
  // before the lock); untouched when the host gives none. Outside one the host is not asked.
  void GetTime(ITimeInfo* timeInfo) override;
  bool HostTimeAvailable() override { return mInProcess; }
  // Announces the editor to the host (flag and rectangle) and gives it its own thread.
  void EditorAttached(IGraphics* graphics) override;

private:
  explicit IPlugVST(VstHostCallback hostCallback);

  // Entry points in the record; each finds the form through AEffect::object.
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
  // One notification in the host's terms.
  void Deliver(const HostNotificationQueue::Notification& notification);
  // The host's time information for the block about to run; the audio thread, before the lock.
  void FetchBlockTime();

  void ProcessFloat(float** outputs, int frames, bool accumulate);
  void ProcessDouble(double** inputs, double** outputs, int frames);
  // One block with the lock held: carried messages first, then the plug-in's. With
  // maySkipSilence the outputs of a silent block may stay unwritten: true when they did.
  bool RunBlock(double** inputs, double** outputs, int frames, bool maySkipSilence);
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
  // The editor's size at its scale: what the rectangle tells the host; a new size of the
  // open editor (a change of scale, on the editor's thread) waits for the host's thread and
  // asks the host to size its window so.
  void UpdateEditorRect();
  void RequestEditorSize(int width, int height);
  void DeliverEditorSize();

  AEffect mAEffect{};
  VstHostCallback mHostCallback;
  // The plug-in, owned: known from the start of its construction (AttachPlug), deleted
  // after the editor's thread has ended.
  IPlugBase* mPlug = nullptr;
  ERect mEditorRect{};
  std::atomic<uint32_t> mRequestedEditorSize{0}; // width << 16 | height; 0: none
  std::unique_ptr<IEditorThread> mEditor; // made when the graphics object is attached
  HostNotifier mNotifier;
  // What the last get-chunk handed out; valid until the next call. Host threads only.
  ByteChunk mHostChunk;
  std::mutex mHostChunkMutex;
  // The host's transport of the current block: written by the audio thread before it takes
  // the lock, read by it inside the block.
  BlockTimeInfo mBlockTime;
  bool mInProcess = false;

  // The plug-in's output MIDI (under the plug-in lock), and the block's messages in the
  // host's records for the call that hands them over (audio thread, after the block).
  BlockMidiOutput mMidiOut;
  VstMidiEvent mBlockEvents[kMaxBlockMidiOut] = {};
  VstEventList<kMaxBlockMidiOut> mBlockEventList;

  // Double-precision stand-ins for the host's float buffers; made on a host thread when the
  // block size is set or the plug-in resumes, never on the audio thread.
  DoubleScratch mScratch;
  int mOversizeBlocks = 0;
};
