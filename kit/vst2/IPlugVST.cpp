#include "IPlugVST.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/graphics/IEditorThread.h"
#include "kit/graphics/IGraphics.h"

namespace {

// Largest chunk a host may hand over: far above a 64-program bank (about 1 MB), far below
// anything that could overflow the kit's int sizes.
constexpr VstIntPtr kMaxHostChunkSize = 64 * 1024 * 1024;

// Texts of the can-do request that this plug-in answers with yes.
constexpr const char* kCanDoYes[] = {"sendVstEvents", "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent",
                                     "receiveVstTimeInfo"};

// Host texts arrive without a stated length: read at most this much of them.
constexpr size_t kMaxHostTextLength = 1024;

// Writes text into a host buffer of size bytes: cut to size - 1 characters, always terminated.
void CopyToHost(void* ptr, const char* text, int size)
{
  if (!ptr || size <= 0)
    return;
  char* out = static_cast<char*>(ptr);
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(size - 1));
  std::memcpy(out, text, length);
  out[length] = '\0';
}

// A host text, terminated at kMaxHostTextLength whatever the host sent.
struct HostText
{
  explicit HostText(const void* ptr)
  {
    const char* text = static_cast<const char*>(ptr);
    const size_t length = text ? strnlen(text, kMaxHostTextLength) : 0;
    if (length)
      std::memcpy(mText, text, length);
    mText[length] = '\0';
  }
  char mText[kMaxHostTextLength + 1];
};

IPlugVST* PlugOf(AEffect* effect)
{
  return effect ? static_cast<IPlugVST*>(effect->object) : nullptr;
}

// The record's process functions arrive with frame counts the host chose.
int FramesOf(VstInt32 frames)
{
  return frames > 0 ? static_cast<int>(frames) : 0;
}

} // namespace

IPlugVST::IPlugVST(const IPlugVSTInstanceInfo& info, const IPlugDescription& description)
  : IPlugBase(description), mHostCallback(info.mVSTHostCallback)
{
  mAEffect.magic = kEffectMagic;
  mAEffect.dispatcher = &IPlugVST::VSTDispatcher;
  mAEffect.process = &IPlugVST::VSTProcess;
  mAEffect.setParameter = &IPlugVST::VSTSetParameter;
  mAEffect.getParameter = &IPlugVST::VSTGetParameter;
  mAEffect.processReplacing = &IPlugVST::VSTProcessReplacing;
  mAEffect.processDoubleReplacing = &IPlugVST::VSTProcessDoubleReplacing;
  mAEffect.numPrograms = NPresets();
  mAEffect.numParams = NParams();
  mAEffect.numInputs = NInChannels();
  mAEffect.numOutputs = NOutChannels();
  mAEffect.flags = kEffFlagsCanReplacing | kEffFlagsCanDoubleReplacing;
  if (DoesStateChunks())
    mAEffect.flags |= kEffFlagsProgramChunks;
  if (IsInstrument())
    mAEffect.flags |= kEffFlagsIsSynth;
  mAEffect.initialDelay = GetLatency();
  mAEffect.ioRatio = 1.0f;
  mAEffect.object = this;
  mAEffect.uniqueID = GetUniqueID();
  mAEffect.version = GetEffectVersion(true);

  for (int i = 0; i < kMaxBlockMidiOut; ++i)
    mBlockEventList.events[i] = reinterpret_cast<VstEvent*>(&mBlockEvents[i]);
  PrepareScratch();
}

IPlugVST::~IPlugVST()
{
  // The editor's thread ends before anything it uses goes (the base deletes the graphics).
  mEditor.reset();
  std::free(mScratch);
}

// ---- The record's entry points. ----

VstIntPtr IPlugVST::VSTDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt)
{
  IPlugVST* plug = PlugOf(effect);
  if (!plug)
    return 0;
  if (opcode == kEffClose)
  {
    // An editor left open ends before the plug-in's destructors begin: its thread calls
    // into the whole object (the GUI tick) until it has ended.
    plug->mEditor.reset();
    // The host drops the record with this call: nothing may touch it afterwards.
    delete plug;
    return 1;
  }
  const VstIntPtr result = plug->Dispatch(opcode, index, value, ptr, opt);
  plug->DeliverLockedNotifications();
  return result;
}

void IPlugVST::VSTProcess(AEffect* effect, float** /*inputs*/, float** outputs, VstInt32 frames)
{
  if (IPlugVST* plug = PlugOf(effect))
    plug->ProcessFloat(outputs, FramesOf(frames), true);
}

void IPlugVST::VSTProcessReplacing(AEffect* effect, float** /*inputs*/, float** outputs, VstInt32 frames)
{
  if (IPlugVST* plug = PlugOf(effect))
    plug->ProcessFloat(outputs, FramesOf(frames), false);
}

void IPlugVST::VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs, VstInt32 frames)
{
  if (IPlugVST* plug = PlugOf(effect))
    plug->ProcessDouble(inputs, outputs, FramesOf(frames));
}

void IPlugVST::VSTSetParameter(AEffect* effect, VstInt32 index, float normalized)
{
  if (IPlugVST* plug = PlugOf(effect))
  {
    plug->SetParameterFromHost(index, normalized);
    plug->DeliverLockedNotifications();
  }
}

float IPlugVST::VSTGetParameter(AEffect* effect, VstInt32 index)
{
  IPlugVST* plug = PlugOf(effect);
  return plug ? static_cast<float>(plug->GetParameterForHost(index)) : 0.0f;
}

// ---- The dispatcher. ----

VstIntPtr IPlugVST::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  switch (opcode)
  {
  case kEffOpen:
    return 0;

  case kEffSetProgram:
    if (value >= 0 && value < NPresets())
      SelectPresetFromHost(static_cast<int>(value));
    return 0;
  case kEffGetProgram:
    return GetCurrentPresetIdx();
  case kEffSetProgramName:
    if (ptr)
      SetCurrentPresetName(HostText(ptr).mText);
    return 0;
  case kEffGetProgramName:
  case kEffGetProgramNameIndexed:
  {
    const bool indexed = opcode == kEffGetProgramNameIndexed;
    const bool valid = !indexed || (index >= 0 && index < NPresets());
    // The name is copied under the lock (another thread may rename the program) and handed
    // to the host after it.
    char name[IPreset::kMaxNameLength + 1] = {};
    if (valid)
    {
      WDL_MutexLock lock(GetMutex());
      std::strncpy(name, GetPresetName(indexed ? index : GetCurrentPresetIdx()), IPreset::kMaxNameLength);
    }
    CopyToHost(ptr, name, kVstProgramNameSize);
    return indexed && valid ? 1 : 0;
  }

  case kEffGetParamLabel:
  case kEffGetParamDisplay:
  case kEffGetParamName:
  {
    if (!ptr)
      return 0;
    // Names, labels and display texts never change after construction: only the value is
    // read under the lock, and the text is made after it (labels point at fixed texts).
    IParam* param = index >= 0 && index < NParams() ? IPlugBase::GetParam(index) : nullptr;
    if (!param)
    {
      CopyToHost(ptr, "", kVstParamStringSize);
      return 0;
    }
    if (opcode == kEffGetParamLabel)
    {
      // A value with a display text of its own has no label: the value decides.
      const char* label = nullptr;
      {
        WDL_MutexLock lock(GetMutex());
        label = param->GetLabelForHost();
      }
      CopyToHost(ptr, label, kVstParamStringSize);
    }
    else if (opcode == kEffGetParamName)
    {
      CopyToHost(ptr, param->GetNameForHost(), kVstParamStringSize);
    }
    else
    {
      double plainValue = 0.0;
      {
        WDL_MutexLock lock(GetMutex());
        plainValue = param->Value();
      }
      char display[2 * kVstParamStringSize] = {};
      param->GetDisplayForHost(plainValue, false, display);
      CopyToHost(ptr, display, kVstParamStringSize);
    }
    return 1;
  }
  case kEffCanBeAutomated:
    return index >= 0 && index < NParams() ? 1 : 0;
  case kEffString2Parameter:
    return ptr && SetParameterFromDisplayText(index, HostText(ptr).mText) ? 1 : 0;

  case kEffSetSampleRate:
    ChangeSampleRate(static_cast<double>(opt));
    PrepareScratch();
    return 0;
  case kEffSetBlockSize:
    ChangeBlockSize(static_cast<int>(std::clamp<VstIntPtr>(value, 0, VstIntPtr{kMaxBlockSize} + 1)));
    PrepareScratch();
    return 0;
  case kEffMainsChanged:
    if (value)
    {
      PrepareScratch();
      Resume();
      // Old hosts only send MIDI to plug-ins that ask for it.
      CallHost(kHostWantMidi, 0, 1);
    }
    else
    {
      Suspend();
    }
    return 0;
  case kEffStartProcess:
  case kEffStopProcess:
    return 0;
  case kEffSetProcessPrecision:
    return 1; // both precisions are served

  case kEffEditGetRect:
    if (!ptr || !GetGUI())
      return 0;
    UpdateEditorRect();
    *static_cast<ERect**>(ptr) = &mEditorRect;
    return 1;
  case kEffEditOpen:
    return OpenEditor(ptr);
  case kEffEditClose:
    ShutEditor();
    return 0;
  case kEffEditIdle:
  case kEffIdle:
    EditorIdle();
    return 0;

  case kEffGetChunk:
    return ptr ? GetChunk(static_cast<void**>(ptr), index == kVstChunkBank) : 0;
  case kEffSetChunk:
    return SetChunk(ptr, value, index == kVstChunkBank);

  case kEffProcessEvents:
    ProcessHostEvents(static_cast<const VstEvents*>(ptr));
    return 1;

  case kEffGetPlugCategory:
    return IsInstrument() ? kVstCategorySynth : kVstCategoryEffect;
  case kEffGetEffectName:
    CopyToHost(ptr, GetEffectName(), kVstEffectNameSize);
    return ptr ? 1 : 0;
  case kEffGetVendorString:
    CopyToHost(ptr, GetMfrName(), kVstVendorStringSize);
    return ptr ? 1 : 0;
  case kEffGetProductString:
    CopyToHost(ptr, GetProductName(), kVstVendorStringSize);
    return ptr ? 1 : 0;
  case kEffGetVendorVersion:
    return GetEffectVersion(true);
  case kEffCanDo:
  {
    if (!ptr)
      return kVstCanDoUnknown;
    const HostText text(ptr);
    for (const char* yes : kCanDoYes)
      if (std::strcmp(text.mText, yes) == 0)
        return kVstCanDoYes;
    return kVstCanDoUnknown;
  }
  case kEffGetVstVersion:
    return kVstInterfaceVersion;

  default:
    // Begin/end set program, pin properties, begin load bank/program and everything else:
    // nothing to do, and 0 tells the host so.
    return 0;
  }
}

VstIntPtr IPlugVST::CallHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  return mHostCallback ? mHostCallback(&mAEffect, opcode, index, value, ptr, opt) : 0;
}

void IPlugVST::Notify(HostNotificationQueue::EKind kind, int paramIdx, float value)
{
  if (QueueFromEditor(kind, paramIdx, value))
    return;
  // Holders of the lock take turns, so they push one at a time.
  if (GetMutex()->IsHeldByThisThread())
  {
    if (!mLockedNotifications.Push({kind, paramIdx, value}))
      std::fprintf(stderr, "IPlugVST: the host has not been told for a long time; a notification dropped\n");
    return;
  }
  Deliver({kind, paramIdx, value});
}

void IPlugVST::Deliver(const HostNotificationQueue::Notification& n)
{
  switch (n.mKind)
  {
  case HostNotificationQueue::kBeginEdit: CallHost(kHostBeginEdit, n.mParamIdx); break;
  case HostNotificationQueue::kAutomate: CallHost(kHostAutomate, n.mParamIdx, 0, nullptr, n.mValue); break;
  case HostNotificationQueue::kEndEdit: CallHost(kHostEndEdit, n.mParamIdx); break;
  case HostNotificationQueue::kUpdateDisplay: CallHost(kHostUpdateDisplay); break;
  }
}

void IPlugVST::DeliverLockedNotifications()
{
  if (mLockedNotifications.Empty() || GetMutex()->IsHeldByThisThread())
    return;
  mLockedNotifications.TryDrain([this](const HostNotificationQueue::Notification& n) { Deliver(n); });
}

// ---- Host notifications and queries. ----

void IPlugVST::GetTime(ITimeInfo* timeInfo)
{
  if (!timeInfo || !mInProcess || !mBlockTimeValid)
    return;
  const VstTimeInfo* info = &mBlockTimeInfo;
  const VstInt32 flags = info->flags;
  timeInfo->mSamplePos = info->samplePos;
  if (flags & kVstTempoValid)
    timeInfo->mTempo = info->tempo;
  if (flags & kVstPpqPosValid)
    timeInfo->mPPQPos = info->ppqPos;
  if (flags & kVstBarsValid)
    timeInfo->mLastBar = info->barStartPos;
  if (flags & kVstCyclePosValid)
  {
    timeInfo->mCycleStart = info->cycleStartPos;
    timeInfo->mCycleEnd = info->cycleEndPos;
  }
  if (flags & kVstTimeSigValid)
  {
    timeInfo->mNumerator = info->timeSigNumerator;
    timeInfo->mDenominator = info->timeSigDenominator;
  }
  timeInfo->mTransportIsRunning = (flags & kVstTransportPlaying) != 0;
  timeInfo->mTransportLoopEnabled = (flags & kVstTransportCycleActive) != 0;
}

void IPlugVST::BeginInformHostOfParamChange(int paramIdx)
{
  if (paramIdx >= 0 && paramIdx < NParams())
    Notify(HostNotificationQueue::kBeginEdit, paramIdx);
}

void IPlugVST::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  if (paramIdx >= 0 && paramIdx < NParams())
    Notify(HostNotificationQueue::kAutomate, paramIdx, static_cast<float>(normalizedValue));
}

void IPlugVST::EndInformHostOfParamChange(int paramIdx)
{
  if (paramIdx >= 0 && paramIdx < NParams())
    Notify(HostNotificationQueue::kEndEdit, paramIdx);
}

void IPlugVST::InformHostOfProgramChange()
{
  Notify(HostNotificationQueue::kUpdateDisplay, 0);
}

// ---- The editor. ----

VstIntPtr IPlugVST::OpenEditor(void* parent)
{
  if (!mEditor)
    return 0;
  if (!parent)
  {
    std::fprintf(stderr, "IPlugVST::OpenEditor: the host gave no parent window\n");
    return 0;
  }
  if (!mEditor->Open(parent))
    return 0;
  // The window opened at the scale of this moment; a host that asked for the rectangle
  // before is told when that differs.
  IGraphics* graphics = GetGUI();
  if (graphics->WindowWidth() != mEditorRect.right || graphics->WindowHeight() != mEditorRect.bottom)
    RequestEditorSize(graphics->WindowWidth(), graphics->WindowHeight());
  return 1;
}

void IPlugVST::ShutEditor()
{
  if (mEditor)
    mEditor->Close();
  // What the editor said before it closed still reaches the host.
  DeliverEditorNotifications();
}

void IPlugVST::EditorIdle()
{
  {
    WDL_MutexLock lock(GetMutex());
    OnIdle();
  }
  DeliverEditorSize();
  DeliverEditorNotifications();
  DeliverLockedNotifications();
}

void IPlugVST::UpdateEditorRect()
{
  int width = 0;
  int height = 0;
  GetGUI()->WindowSizeForHost(&width, &height);
  mEditorRect.top = 0;
  mEditorRect.left = 0;
  mEditorRect.bottom = static_cast<int16_t>(height);
  mEditorRect.right = static_cast<int16_t>(width);
}

void IPlugVST::RequestEditorSize(int width, int height)
{
  mRequestedEditorSize.store(static_cast<uint32_t>(width) << 16 | static_cast<uint32_t>(height & 0xFFFF),
                             std::memory_order_release);
}

void IPlugVST::DeliverEditorSize()
{
  const uint32_t size = mRequestedEditorSize.exchange(0, std::memory_order_acq_rel);
  if (size == 0)
    return;
  const int width = static_cast<int>(size >> 16);
  const int height = static_cast<int>(size & 0xFFFF);
  mEditorRect.bottom = static_cast<int16_t>(height);
  mEditorRect.right = static_cast<int16_t>(width);
  if (CallHost(kHostSizeWindow, width, height) != 1)
    std::fprintf(stderr, "IPlugVST: the host did not size its window to the editor's %d x %d\n", width, height);
}

bool IPlugVST::QueueFromEditor(HostNotificationQueue::EKind kind, int paramIdx, float value)
{
  if (!mEditor || !mEditor->OnEditorThread())
    return false;
  if (!mEditorNotifications.Push({kind, paramIdx, value}))
    std::fprintf(stderr, "IPlugVST: the host has not asked for the editor's news for a long time; one dropped\n");
  return true;
}

void IPlugVST::DeliverEditorNotifications()
{
  mEditorNotifications.Drain([this](const HostNotificationQueue::Notification& n) { Deliver(n); });
}

void IPlugVST::AttachGraphics(IGraphics* graphics)
{
  IPlugBase::AttachGraphics(graphics);
  if (!graphics)
    return;
  mEditor = std::make_unique<IEditorThread>(graphics);
  // In a host only the editor's thread, while the editor is open, owns the controls. The
  // constructing thread lets go of them now: like every host thread it only records what
  // the controls owe from here on, and the editor's first tick applies it. Otherwise it
  // would go on changing controls directly until the first open, and race with the editor
  // thread that starts drawing them.
  graphics->ReleaseGuiThread();
  // A new scale of the open editor: the host sizes its window at its next idle request.
  graphics->SetHostResizeRequest([this](int width, int height) { RequestEditorSize(width, height); });
  mAEffect.flags |= kEffFlagsHasEditor;
  mEditorRect.top = 0;
  mEditorRect.left = 0;
  mEditorRect.bottom = static_cast<int16_t>(graphics->Height());
  mEditorRect.right = static_cast<int16_t>(graphics->Width());
}

// ---- Chunks (their formats are the kit base's). ----

VstIntPtr IPlugVST::GetChunk(void** data, bool isBank)
{
  // The buffer handed to the host has a lock of its own: writing it out does not hold the
  // plug-in lock (SerializeHostChunk takes that only to copy the state).
  std::lock_guard<std::mutex> lock(mHostChunkMutex);
  *data = nullptr;
  mHostChunk.Clear();
  if (!SerializeHostChunk(&mHostChunk, isBank))
  {
    std::fprintf(stderr, "IPlugVST::GetChunk: the state could not be written\n");
    mHostChunk.Clear();
    return 0;
  }
  *data = mHostChunk.GetData();
  return mHostChunk.Size();
}

VstIntPtr IPlugVST::SetChunk(const void* data, VstIntPtr size, bool isBank)
{
  if (!data || size <= 0 || size > kMaxHostChunkSize)
    return 0;
  ByteChunk chunk;
  if (chunk.PutBytes(data, static_cast<int>(size)) <= 0)
    return 0;
  if (UnserializeHostChunk(&chunk, isBank))
    return 1;
  std::fprintf(stderr, "IPlugVST::SetChunk: a %s chunk of %ld bytes was not understood; nothing changed\n",
               isBank ? "bank" : "program", static_cast<long>(size));
  return 0;
}
