#include "IPlugVST.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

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

// The form behind a record, once its plug-in is known: from the start of the plug-in's
// construction (AttachPlug), as a host may be called back from inside it.
IPlugVST* FormOf(AEffect* effect)
{
  auto* form = effect ? static_cast<IPlugVST*>(effect->object) : nullptr;
  return form && form->Plug() ? form : nullptr;
}

// The record's process functions arrive with frame counts the host chose.
int FramesOf(VstInt32 frames)
{
  return frames > 0 ? static_cast<int>(frames) : 0;
}

} // namespace

IPlugInstanceInfo IPlugVST::InstanceInfo(IPlugHost* host)
{
  IPlugInstanceInfo info;
  info.mHost = host;
  info.mHasHostClock = true;
  info.mIdleFromAudio = false;
  return info;
}

IPlugVST* IPlugVST::Create(VstHostCallback hostCallback, const PlugMaker& make)
{
  auto* form = new (std::nothrow) IPlugVST(hostCallback);
  if (!form)
    return nullptr;
  IPlugBase* plug = make ? make(InstanceInfo(form)) : nullptr;
  if (!plug)
  {
    // The maker deleted what it had begun: nothing of it may be touched.
    form->mPlug = nullptr;
    delete form;
    return nullptr;
  }
  form->mPlug = plug;
  return form;
}

IPlugVST::IPlugVST(VstHostCallback hostCallback)
  : mHostCallback(hostCallback), mNotifier([this](const HostNotificationQueue::Notification& n) { Deliver(n); })
{
  mAEffect.magic = kEffectMagic;
  mAEffect.dispatcher = &IPlugVST::VSTDispatcher;
  mAEffect.process = &IPlugVST::VSTProcess;
  mAEffect.setParameter = &IPlugVST::VSTSetParameter;
  mAEffect.getParameter = &IPlugVST::VSTGetParameter;
  mAEffect.processReplacing = &IPlugVST::VSTProcessReplacing;
  mAEffect.processDoubleReplacing = &IPlugVST::VSTProcessDoubleReplacing;
  mAEffect.flags = kEffFlagsCanReplacing | kEffFlagsCanDoubleReplacing;
  mAEffect.ioRatio = 1.0f;
  mAEffect.object = this;

  for (int i = 0; i < kMaxBlockMidiOut; ++i)
    mBlockEventList.events[i] = reinterpret_cast<VstEvent*>(&mBlockEvents[i]);
}

IPlugVST::~IPlugVST()
{
  // The editor's thread ends before anything it uses goes: it calls into the whole plug-in
  // (the GUI tick) until it has ended, and the plug-in's kit base deletes the graphics.
  mEditor.reset();
  delete mPlug;
}

void IPlugVST::AttachPlug(IPlugBase* plug)
{
  mPlug = plug;
  mNotifier.SetLock(plug->GetMutex());
  // The record as the host finds it, from the plug-in's description.
  mAEffect.numPrograms = plug->NPresets();
  mAEffect.numParams = plug->NParams();
  mAEffect.numInputs = plug->NInChannels();
  mAEffect.numOutputs = plug->NOutChannels();
  if (plug->DoesStateChunks())
    mAEffect.flags |= kEffFlagsProgramChunks;
  if (plug->IsInstrument())
    mAEffect.flags |= kEffFlagsIsSynth;
  mAEffect.initialDelay = plug->GetLatency();
  mAEffect.uniqueID = plug->GetUniqueID();
  mAEffect.version = plug->GetEffectVersion(true);
  PrepareScratch();
}

// ---- The record's entry points. ----

VstIntPtr IPlugVST::VSTDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt)
{
  IPlugVST* form = FormOf(effect);
  if (!form)
    return 0;
  if (opcode == kEffClose)
  {
    // The host drops the record with this call: nothing may touch it afterwards.
    delete form;
    return 1;
  }
  const VstIntPtr result = form->Dispatch(opcode, index, value, ptr, opt);
  form->mNotifier.DeliverLocked();
  return result;
}

void IPlugVST::VSTProcess(AEffect* effect, float** /*inputs*/, float** outputs, VstInt32 frames)
{
  if (IPlugVST* form = FormOf(effect))
    form->ProcessFloat(outputs, FramesOf(frames), true);
}

void IPlugVST::VSTProcessReplacing(AEffect* effect, float** /*inputs*/, float** outputs, VstInt32 frames)
{
  if (IPlugVST* form = FormOf(effect))
    form->ProcessFloat(outputs, FramesOf(frames), false);
}

void IPlugVST::VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs, VstInt32 frames)
{
  if (IPlugVST* form = FormOf(effect))
    form->ProcessDouble(inputs, outputs, FramesOf(frames));
}

void IPlugVST::VSTSetParameter(AEffect* effect, VstInt32 index, float normalized)
{
  if (IPlugVST* form = FormOf(effect))
  {
    form->mPlug->SetParameterFromHost(index, normalized);
    form->mNotifier.DeliverLocked();
  }
}

float IPlugVST::VSTGetParameter(AEffect* effect, VstInt32 index)
{
  IPlugVST* form = FormOf(effect);
  return form ? static_cast<float>(form->mPlug->GetParameterForHost(index)) : 0.0f;
}

// ---- The dispatcher. ----

VstIntPtr IPlugVST::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  IPlugBase& plug = *mPlug;
  switch (opcode)
  {
  case kEffOpen:
    return 0;

  case kEffSetProgram:
    if (value >= 0 && value < plug.NPresets())
      plug.SelectPresetFromHost(static_cast<int>(value));
    return 0;
  case kEffGetProgram:
    return plug.GetCurrentPresetIdx();
  case kEffSetProgramName:
    if (ptr)
      plug.SetCurrentPresetName(HostText(ptr).mText);
    return 0;
  case kEffGetProgramName:
  case kEffGetProgramNameIndexed:
  {
    const bool indexed = opcode == kEffGetProgramNameIndexed;
    const bool valid = !indexed || (index >= 0 && index < plug.NPresets());
    // The name is copied under the lock (another thread may rename the program) and handed
    // to the host after it.
    char name[IPreset::kMaxNameLength + 1] = {};
    if (valid)
    {
      WDL_MutexLock lock(plug.GetMutex());
      std::strncpy(name, plug.GetPresetName(indexed ? index : plug.GetCurrentPresetIdx()), IPreset::kMaxNameLength);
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
    IParam* param = index >= 0 && index < plug.NParams() ? plug.GetParam(index) : nullptr;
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
        WDL_MutexLock lock(plug.GetMutex());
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
        WDL_MutexLock lock(plug.GetMutex());
        plainValue = param->Value();
      }
      char display[2 * kVstParamStringSize] = {};
      param->GetDisplayForHost(plainValue, false, display);
      CopyToHost(ptr, display, kVstParamStringSize);
    }
    return 1;
  }
  case kEffCanBeAutomated:
    return index >= 0 && index < plug.NParams() ? 1 : 0;
  case kEffString2Parameter:
    return ptr && plug.SetParameterFromDisplayText(index, HostText(ptr).mText) ? 1 : 0;

  case kEffSetSampleRate:
    plug.ChangeSampleRate(static_cast<double>(opt));
    PrepareScratch();
    return 0;
  case kEffSetBlockSize:
    plug.ChangeBlockSize(static_cast<int>(std::clamp<VstIntPtr>(value, 0, VstIntPtr{IPlugBase::kMaxBlockSize} + 1)));
    PrepareScratch();
    return 0;
  case kEffMainsChanged:
    if (value)
    {
      PrepareScratch();
      plug.Resume();
      // Old hosts only send MIDI to plug-ins that ask for it.
      CallHost(kHostWantMidi, 0, 1);
    }
    else
    {
      plug.Suspend();
    }
    return 0;
  case kEffStartProcess:
  case kEffStopProcess:
    return 0;
  case kEffSetProcessPrecision:
    return 1; // both precisions are served

  case kEffEditGetRect:
    if (!ptr || !plug.GetGUI())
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
    return plug.IsInstrument() ? kVstCategorySynth : kVstCategoryEffect;
  case kEffGetEffectName:
    CopyToHost(ptr, plug.GetEffectName(), kVstEffectNameSize);
    return ptr ? 1 : 0;
  case kEffGetVendorString:
    CopyToHost(ptr, plug.GetMfrName(), kVstVendorStringSize);
    return ptr ? 1 : 0;
  case kEffGetProductString:
    CopyToHost(ptr, plug.GetProductName(), kVstVendorStringSize);
    return ptr ? 1 : 0;
  case kEffGetVendorVersion:
    return plug.GetEffectVersion(true);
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

void IPlugVST::Deliver(const HostNotificationQueue::Notification& n)
{
  switch (n.mKind)
  {
  case HostNotificationQueue::kBeginEdit: CallHost(kHostBeginEdit, n.mParamIdx); break;
  case HostNotificationQueue::kParamChange: CallHost(kHostAutomate, n.mParamIdx, 0, nullptr, n.mValue); break;
  case HostNotificationQueue::kEndEdit: CallHost(kHostEndEdit, n.mParamIdx); break;
  case HostNotificationQueue::kProgramChange: CallHost(kHostUpdateDisplay); break;
  case HostNotificationQueue::kStateChange: break; // a VST2 host learns of state only through chunks
  }
}

// ---- Host notifications and queries. ----

void IPlugVST::GetTime(ITimeInfo* timeInfo)
{
  if (mInProcess)
    mBlockTime.CopyTo(timeInfo);
}

void IPlugVST::BeginInformHostOfParamChange(int paramIdx)
{
  mNotifier.Notify({HostNotificationQueue::kBeginEdit, paramIdx});
}

void IPlugVST::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  mNotifier.Notify({HostNotificationQueue::kParamChange, paramIdx, static_cast<float>(normalizedValue)});
}

void IPlugVST::EndInformHostOfParamChange(int paramIdx)
{
  mNotifier.Notify({HostNotificationQueue::kEndEdit, paramIdx});
}

void IPlugVST::InformHostOfProgramChange()
{
  mNotifier.Notify({HostNotificationQueue::kProgramChange, 0});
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
  IGraphics* graphics = mPlug->GetGUI();
  if (graphics->WindowWidth() != mEditorRect.right || graphics->WindowHeight() != mEditorRect.bottom)
    RequestEditorSize(graphics->WindowWidth(), graphics->WindowHeight());
  return 1;
}

void IPlugVST::ShutEditor()
{
  if (mEditor)
    mEditor->Close();
  // What the editor said before it closed still reaches the host.
  mNotifier.DeliverFromEditor();
}

void IPlugVST::EditorIdle()
{
  {
    WDL_MutexLock lock(mPlug->GetMutex());
    mPlug->OnIdle();
  }
  DeliverEditorSize();
  mNotifier.DeliverFromEditor();
  mNotifier.DeliverLocked();
}

void IPlugVST::UpdateEditorRect()
{
  int width = 0;
  int height = 0;
  mPlug->GetGUI()->WindowSizeForHost(&width, &height);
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

void IPlugVST::EditorAttached(IGraphics* graphics)
{
  if (!graphics)
    return;
  mEditor = std::make_unique<IEditorThread>(graphics);
  mNotifier.SetEditor(mEditor.get());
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
  if (!mPlug->SerializeHostChunk(&mHostChunk, isBank))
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
  if (mPlug->UnserializeHostChunk(&chunk, isBank))
    return 1;
  std::fprintf(stderr, "IPlugVST::SetChunk: a %s chunk of %ld bytes was not understood; nothing changed\n",
               isBank ? "bank" : "program", static_cast<long>(size));
  return 0;
}
