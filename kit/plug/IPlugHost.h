#pragma once
// What a form answers for the plug-in it owns. A form is one way the plug-in meets a host:
// the VST2 library (kit/vst2, IPlugVST), the stand-alone program (kit/standalone,
// IPlugStandalone), and next LV2 and CLAP. The plug-in class, its engine and its editor are
// built once against IPlugBase; each form is a thin adapter that makes and owns one plug-in
// object and translates between it and its host. The plug-in reaches its form only through
// this interface; a plug-in object made without a form (tests, benchmarks, a host's scan)
// works the same and tells nobody.
//
// How to write a form
//
// - The adapter derives from IPlugHost and owns the plug-in object (IPlugBase*, deleted
//   last, after the editor's thread has ended). It makes the object through a maker that the
//   form's entry gives it (the engine's CreatePlug for Gantrix), handing it an
//   IPlugInstanceInfo: mHost = the adapter, and the form's properties (mHasHostClock: the
//   host has a transport to follow, so the editor offers "Sync" and "Division";
//   mIdleFromAudio: the form has no idle call of its own, so the plug-in refreshes its
//   editor from its audio processing). IPlugBase's constructor calls AttachPlug first, so
//   the calls the plug-in makes while it is constructed (program notifications, MIDI from
//   its first stop) already find the object and its lock.
// - Parameters: host-visible ones are 0..NParams()-1, read with GetParameterForHost, set
//   with SetParameterFromHost (normalised; clamped, not-a-number gives 0),
//   SetParameterFromDisplayText; names, labels and value texts come from IParam
//   (GetNameForHost, GetLabelForHost, GetDisplayForHost: take the lock only to read the
//   value). The plug-in tells the host of its own changes through Begin/Inform/End... below.
// - Programs: NPresets, GetPresetName (under the lock), SelectPresetFromHost,
//   SetCurrentPresetName, GetCurrentPresetIdx; InformHostOfProgramChange tells the form
//   that the plug-in changed them.
// - State: SerializeHostChunk / UnserializeHostChunk (bank = false: one program, the
//   "VST2 chunk" bytes every form saves; bank = true: every program). One format for every
//   form; a short, damaged or foreign chunk changes nothing and gives false. They take the
//   lock only to copy the state: call them on the host's thread, never on the audio thread.
// - Audio: ChangeSampleRate, ChangeBlockSize, Resume and Suspend (the kit base keeps the
//   order suspend, change, reset, resume); per block, on the audio thread: fetch what the
//   host tells of its transport before the lock (BlockTimeInfo), take the lock
//   (WDL_AudioMutexLock), hand the block's incoming MIDI to ProcessMidiMsg with offsets
//   inside the block, run LockMutexAndProcessDoubleReplacing or
//   ProcessOrSkipSilenceUnderLock with the outputs as doubles, leave the lock, then hand the
//   host the block's MIDI (BlockMidiOutput) and what the plug-in told under the lock
//   (HostNotifier). The audio path allocates nothing: size every buffer beforehand.
// - MIDI out: SendMidiMsg below; BlockMidiOutput keeps a block's messages at their offsets
//   and those sent between blocks for offset 0 of the next one, dropping and counting when
//   full.
// - Notifications: Begin/Inform/EndInformHostOfParamChange, InformHostOfProgramChange and
//   InformHostOfStateChange arrive on any thread, possibly with the plug-in lock held and
//   possibly from the editor's own thread. A host that takes direct calls hears them through
//   HostNotifier, which delivers at once, after the lock is left, or (from the editor's
//   thread) at the host's next idle call; a host that takes events in its process call
//   queues them (HostNotificationQueue) and hands them over there.
// - Time: GetTime fills the plug-in's ITimeInfo from the current block's transport (only the
//   fields the host gave); HostTimeAvailable says whether that can be asked now.
// - The editor: the plug-in attaches its graphics object while it is constructed
//   (EditorAttached: the size is the graphics object's Width and Height). A hosted editor
//   runs on a thread of its own (IEditorThread): the form releases the graphics object's
//   GUI thread when the editor is attached, opens it as a child of the host's X11 window
//   (IEditorThread::Open(parent)), closes it on the host's request and before the object
//   goes, and on the host's idle call runs the plug-in's OnIdle under the lock and delivers
//   what the editor told (HostNotifier::DeliverFromEditor).
//
// Threads: each operation says who calls it. The plug-in never calls its form while it waits
// for anything, but may call it with its lock held: an operation that talks to the host
// must not do so under that lock (hosts call the plug-in from other threads meanwhile).

struct IMidiMsg;
struct ITimeInfo;
class IGraphics;
class IPlugBase;

class IPlugHost
{
public:
  virtual ~IPlugHost() = default;

  // The plug-in this form makes, as its construction begins (only its kit base is built):
  // the form keeps the pointer, and may take its lock, but calls nothing else on it until
  // its maker has returned. The constructing thread.
  virtual void AttachPlug(IPlugBase* plug) = 0;

  // One MIDI message out, with its offset in the block that runs (outside a block the offset
  // means nothing: it goes out as soon as it can). True when it was taken. Any thread,
  // normally the audio thread during a block, the GUI thread for editor commands; possibly
  // with the plug-in lock held. Never blocks, never allocates.
  virtual bool SendMidiMsg(const IMidiMsg& msg) = 0;

  // A gesture on a host-visible parameter begins and ends; its value changed in between
  // (normalised). Any thread, possibly with the plug-in lock held, possibly the editor's.
  virtual void BeginInformHostOfParamChange(int /*paramIdx*/) {}
  virtual void InformHostOfParamChange(int /*paramIdx*/, double /*normalizedValue*/) {}
  virtual void EndInformHostOfParamChange(int /*paramIdx*/) {}
  // The current program, the program list or their names changed. Any thread, as above.
  virtual void InformHostOfProgramChange() {}
  // Something the host saves with the state changed without a host-visible parameter
  // telling it (an edit of the steps): a host that keeps a "modified" mark sets it. Any
  // thread, as above (also the audio thread, when recording writes steps).
  virtual void InformHostOfStateChange() {}

  // Fills timeInfo from the host's transport of the block that runs; the fields the host
  // gives none of stay as they are. The audio thread, lock held.
  virtual void GetTime(ITimeInfo* /*timeInfo*/) {}
  // True when GetTime can be asked now (a host's time is valid only inside its process
  // call). Lock held.
  virtual bool HostTimeAvailable() { return true; }

  // The plug-in attached its editor's graphics object (while it is constructed); its size
  // is the object's Width and Height. The constructing thread.
  virtual void EditorAttached(IGraphics* /*graphics*/) {}
};
