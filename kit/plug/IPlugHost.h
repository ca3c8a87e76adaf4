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
// - Making and owning. The adapter (kit/<form>/IPlug<Form>) derives from IPlugHost. A static
//   Create(<what the host gives>, maker) makes the adapter, then the plug-in through the
//   maker, handing it an IPlugInstanceInfo: mHost = the adapter, plus the form's properties
//   (mHasHostClock: the host has a transport to follow, so the editor offers "Sync" and
//   "Division"; mIdleFromAudio: the form has no idle call, so the plug-in refreshes its editor
//   from its audio processing). The form's entry (vst2/VstGantrix.cpp, app/MakePlug.cpp)
//   gives a maker that calls the engine's CreatePlug(info, caller, finish): constructions
//   are serialised process-wide and no exception leaves it (null on failure; the half-made
//   object is deleted then, so the adapter must forget it). IPlugBase's constructor calls
//   AttachPlug before anything else, so what the plug-in tells while it is constructed
//   (program notifications from loading the bank, the notes-off of its first stop) finds
//   the object and its lock. The adapter deletes the plug-in last, after its editor's thread
//   has ended. IPlugVST::Create and IPlugStandalone::Create are the examples.
// - Parameters. Host-visible ones are 0..NParams()-1: GetParameterForHost and
//   SetParameterFromHost (normalised; clamped, not a number gives 0),
//   SetParameterFromDisplayText; their texts come from IParam (GetNameForHost,
//   GetLabelForHost, GetDisplayForHost), which never change after construction: take the
//   lock only to read the value, make the text after it. The plug-in's own changes (editor,
//   program load, MIDI learn) come back through Begin/Inform/EndInformHostOfParamChange.
// - Programs. NPresets, GetPresetName (copy it under the lock), GetCurrentPresetIdx,
//   SelectPresetFromHost, SetCurrentPresetName; InformHostOfProgramChange says the plug-in
//   changed them.
// - State. SerializeHostChunk(&chunk, false) / UnserializeHostChunk(&chunk, false) are the
//   one state format of every form (the VST2 program chunk: header, state, program name);
//   with true, the whole bank. A short, damaged or foreign chunk changes nothing and gives
//   false. The host's threads only: they take the lock just to copy the state.
//   InformHostOfStateChange says the state changed where no host-visible parameter did.
// - Audio, per block on the audio thread: first what the host tells of its transport, into
//   a BlockTimeInfo (before the lock: the host may be asked); then, under the lock
//   (WDL_AudioMutexLock), the block's incoming MIDI to ProcessMidiMsg with offsets kept
//   inside the block, BlockMidiOutput::BeginBlock, the block (LockMutexAndProcessDouble-
//   Replacing, or ProcessOrSkipSilenceUnderLock to skip writing silent outputs; float hosts
//   through DoubleScratch and DoublesToFloats), BlockMidiOutput::EndBlock; after the lock,
//   the block's MIDI to the host (BlockMidiOutput::SortedBlock) and what was told under the
//   lock (HostNotifier::DeliverLocked). Rate and block size: ChangeSampleRate,
//   ChangeBlockSize, Resume, Suspend (the kit base keeps the order suspend, change, reset,
//   resume, and checks the ranges). The audio path allocates nothing: size everything
//   beforehand (DoubleScratch::Prepare on a host thread).
// - MIDI out: SendMidiMsg below. A form whose host takes a block's events keeps them in a
//   BlockMidiOutput, under the plug-in lock: during a block at their offsets, between blocks
//   for offset 0 of the next one, dropped and counted when full.
// - Notifications arrive on any thread, possibly with the plug-in lock held, possibly from
//   the editor's own thread. A host that takes direct calls hears them through a
//   HostNotifier (at once; after the lock is left; from the editor's thread at the host's
//   next idle call); call its DeliverLocked after every host call that may have taken the
//   lock. A host that takes events in its process call gets them from a
//   HostNotificationQueue there.
// - Time: GetTime copies the block's BlockTimeInfo (only the fields the host gave) while a
//   block runs; HostTimeAvailable says whether a block runs.
// - The editor. The plug-in attaches its graphics object while it is constructed
//   (EditorAttached; its size is the object's Width and Height). A hosted editor runs on a
//   thread of its own: make an IEditorThread for the graphics object, give it to the
//   HostNotifier (SetEditor), and release the object's GUI thread (ReleaseGuiThread) so
//   that only the editor's thread touches controls. IEditorThread::Open(parent) opens it as
//   a child of the host's X11 window (the window id) and returns once the first frame
//   shows; Close ends open menus and boxes first. On the host's idle call: the plug-in's
//   OnIdle under the lock, then HostNotifier::DeliverFromEditor.
//
// Threads: each operation says who calls it. The plug-in never waits on its form, but may
// call it with its lock held: an operation that talks to the host must not do so under that
// lock (hosts call the plug-in from other threads meanwhile).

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
  // with the plug-in lock held. It must not wait on other threads or allocate; an error of
  // the form's own port may throw (the engine catches it).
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
  // call); a form without a transport says yes, and GetTime leaves the record. Lock held.
  virtual bool HostTimeAvailable() { return true; }

  // The plug-in attached its editor's graphics object (while it is constructed); its size
  // is the object's Width and Height. The constructing thread.
  virtual void EditorAttached(IGraphics* /*graphics*/) {}
};
