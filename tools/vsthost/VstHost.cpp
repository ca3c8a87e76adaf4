/*
 * Loads a VST2 plug-in with dlopen and acts as its host. VstHostEffect calls the entry with the
 * static HostCallback, which finds the instance through the record's user field or, while the
 * entry is still running, through the thread-local tOpening. OnHostCall answers the plug-in's
 * requests, logs automation, edits, display updates and size requests under mNotesMutex, and
 * collects the MIDI the plug-in sends. ProcessBlock hands queued MIDI over, runs one process call
 * on fresh buffers, and only then moves the sample position, block count and transport on, so time
 * requests during a block see its start.
 */
#include "VstHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace {

// The effect being created on this thread: the plug-in may call the host before the entry
// has returned its record.
thread_local VstHostEffect* tOpening = nullptr;

constexpr const char* kHostVendor = "Gantrix";
constexpr const char* kHostProduct = "gx-vsthost";

} // namespace

// ---- The library. ----

VstPluginLibrary::VstPluginLibrary(const std::string& path)
{
  // RTLD_NOW resolves every symbol at load, so unresolved ones fail here instead of at a later
  // call; RTLD_LOCAL keeps the plug-in's symbols out of the global namespace.
  mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mHandle)
  {
    const char* error = dlerror();
    // dlerror can return null, so a fixed text is used then.
    mError = error ? error : "dlopen failed";
  }
}

VstPluginLibrary::~VstPluginLibrary()
{
  if (mHandle)
    dlclose(mHandle);
}

void* VstPluginLibrary::Symbol(const char* name) const
{
  return mHandle ? dlsym(mHandle, name) : nullptr;
}

VstPluginEntryProc VstPluginLibrary::Entry(const char* name) const
{
  return reinterpret_cast<VstPluginEntryProc>(Symbol(name));
}

// ---- One effect. ----

VstHostEffect::VstHostEffect(VstPluginEntryProc entry)
{
  if (!entry)
    return;
  // The plug-in may call back from inside the entry, before user is set, so tOpening routes those
  // calls here; being per thread, effects created on several threads at once do not mix.
  tOpening = this;
  AEffect* effect = entry(&VstHostEffect::HostCallback);
  tOpening = nullptr;
  // A null record or a wrong magic leaves mEffect null, so IsOpen() is false and Dispatch returns
  // 0.
  if (!effect || effect->magic != kEffectMagic)
    return;
  mEffect = effect;
  mEffect->user = this;
}

VstHostEffect::VstHostEffect(AEffect* effect) : mEffect(effect)
{
  if (mEffect)
    mEffect->user = this;
}

VstHostEffect::~VstHostEffect()
{
  Close();
}

VstIntPtr VstHostEffect::HostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                      float opt)
{
  VstHostEffect* host = effect && effect->user ? static_cast<VstHostEffect*>(effect->user) : tOpening;
  if (host)
    return host->OnHostCall(opcode, index, value, ptr, opt);
  // Calls with no host object get only the version answered.
  return opcode == kHostVersion ? kVstInterfaceVersion : 0;
}

VstIntPtr VstHostEffect::OnHostCall(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  switch (opcode)
  {
  case kHostAutomate:
  {
    std::lock_guard<std::mutex> lock(mNotesMutex);
    // Automation goes both to the automation list and, in arrival order, to the edit log.
    mAutomations.push_back({index, opt});
    mEdits.push_back({'a', index, opt});
    return 0;
  }
  case kHostBeginEdit:
  case kHostEndEdit:
  {
    std::lock_guard<std::mutex> lock(mNotesMutex);
    mEdits.push_back({opcode == kHostBeginEdit ? 'b' : 'e', index, 0.0f});
    return 1;
  }
  case kHostVersion:
    return kVstInterfaceVersion;
  case kHostWantMidi:
    return 1;
  case kHostGetTime:
    // The pointer refers to mTimeInfo, refilled on each request, or is null when the transport is
    // set not to answer.
    ++mTimeRequests;
    return reinterpret_cast<VstIntPtr>(FillTimeInfo());
  case kHostProcessEvents:
  {
    ++mEventCallsInBlock;
    const auto* events = static_cast<const VstEvents*>(ptr);
    if (!events)
      return 0;
    // The list is as long as its count says, past the declared array length.
    VstEvent* const* list = events->events;
    for (VstInt32 i = 0; i < events->numEvents; ++i)
    {
      const VstEvent* event = list[i];
      if (!event || event->type != kVstMidiType)
        continue;
      const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
      // The absolute position is the block start plus the offset: offset 100 in a block starting
      // at 1024 gives 1124.
      mReceived.push_back({mSamplePos + midi->deltaFrames, mBlock, midi->deltaFrames,
                           static_cast<uint8_t>(midi->midiData[0]), static_cast<uint8_t>(midi->midiData[1]),
                           static_cast<uint8_t>(midi->midiData[2])});
    }
    return 1;
  }
  case kHostGetSampleRate:
    return static_cast<VstIntPtr>(mSampleRate);
  case kHostGetBlockSize:
    return mBlockSize;
  case kHostGetVendorString:
    if (ptr)
      std::strcpy(static_cast<char*>(ptr), kHostVendor);
    return ptr ? 1 : 0;
  case kHostGetProductString:
    if (ptr)
      std::strcpy(static_cast<char*>(ptr), kHostProduct);
    return ptr ? 1 : 0;
  case kHostUpdateDisplay:
  {
    std::lock_guard<std::mutex> lock(mNotesMutex);
    ++mUpdateDisplayCalls;
    return 1;
  }
  case kHostSizeWindow:
  {
    {
      std::lock_guard<std::mutex> lock(mNotesMutex);
      mSizeWindowRequests.emplace_back(index, static_cast<int>(value));
    }
    // The handler runs after the lock is released, so a handler calling a getter that takes the
    // same non-recursive mutex does not deadlock.
    if (mSizeWindow)
      mSizeWindow(index, static_cast<int>(value));
    return 1;
  }
  default:
    return 0;
  }
}

std::vector<VstHostEffect::Automation> VstHostEffect::Automations() const
{
  // Returned by value under the lock, so the caller's copy stays fixed while the plug-in adds to
  // the list.
  std::lock_guard<std::mutex> lock(mNotesMutex);
  return mAutomations;
}

int VstHostEffect::UpdateDisplayCalls() const
{
  std::lock_guard<std::mutex> lock(mNotesMutex);
  return mUpdateDisplayCalls;
}

std::vector<VstHostEffect::Edit> VstHostEffect::Edits() const
{
  std::lock_guard<std::mutex> lock(mNotesMutex);
  return mEdits;
}

std::vector<std::pair<int, int>> VstHostEffect::SizeWindowRequests() const
{
  std::lock_guard<std::mutex> lock(mNotesMutex);
  return mSizeWindowRequests;
}

void VstHostEffect::ClearEdits()
{
  std::lock_guard<std::mutex> lock(mNotesMutex);
  mEdits.clear();
}

VstTimeInfo* VstHostEffect::FillTimeInfo()
{
  if (!mTransport.mAnswerTimeRequests)
    return nullptr;
  ::FillTimeInfo(mTimeInfo, mTransport, mSamplePos, mSampleRate, mTransportChanged);
  return &mTimeInfo;
}

VstIntPtr VstHostEffect::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  return mEffect ? mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt) : 0;
}

std::string VstHostEffect::GetString(VstInt32 opcode, VstInt32 index, int bufferSize)
{
  std::vector<char> buffer = GetStringRaw(opcode, index, bufferSize, '\0');
  // The buffer starts zeroed, so the string ends at the first NUL; without one, strnlen stops at
  // bufferSize.
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

std::vector<char> VstHostEffect::GetStringRaw(VstInt32 opcode, VstInt32 index, int bufferSize, char fill)
{
  std::vector<char> buffer(static_cast<size_t>(bufferSize), fill);
  Dispatch(opcode, index, 0, buffer.data());
  return buffer;
}

void VstHostEffect::Start(double sampleRate, int blockSize)
{
  // Rate and block size come before resume, so the plug-in knows both when processing is switched
  // on.
  Dispatch(kEffOpen);
  SetSampleRate(sampleRate);
  SetBlockSize(blockSize);
  Resume();
}

void VstHostEffect::SetSampleRate(double sampleRate)
{
  mSampleRate = sampleRate;
  Dispatch(kEffSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
}

void VstHostEffect::SetBlockSize(int blockSize)
{
  mBlockSize = blockSize;
  Dispatch(kEffSetBlockSize, 0, blockSize);
}

void VstHostEffect::Resume()
{
  Dispatch(kEffMainsChanged, 0, 1);
  Dispatch(kEffStartProcess);
}

void VstHostEffect::Suspend()
{
  Dispatch(kEffStopProcess);
  Dispatch(kEffMainsChanged, 0, 0);
}

void VstHostEffect::Close()
{
  if (!mEffect)
    return;
  AEffect* effect = mEffect;
  // mEffect is cleared before the close request, so IsOpen() is false afterwards and a second
  // Close, such as the destructor's, does nothing.
  mEffect = nullptr;
  effect->dispatcher(effect, kEffClose, 0, 0, nullptr, 0.0f);
}

float VstHostEffect::GetParameter(int index)
{
  return mEffect ? mEffect->getParameter(mEffect, index) : 0.0f;
}

void VstHostEffect::SetParameter(int index, float normalized)
{
  if (mEffect)
    mEffect->setParameter(mEffect, index, normalized);
}

std::vector<uint8_t> VstHostEffect::GetChunk(bool bank)
{
  void* data = nullptr;
  const VstIntPtr size = Dispatch(kEffGetChunk, bank ? kVstChunkBank : kVstChunkProgram, 0, &data);
  if (size <= 0 || !data)
    return {};
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The bytes are copied at once, since the memory belongs to the plug-in.
  return std::vector<uint8_t>(bytes, bytes + size);
}

VstIntPtr VstHostEffect::SetChunk(const std::vector<uint8_t>& bytes, bool bank)
{
  // A copy of its own, as a host reading a session file would hand over.
  std::vector<uint8_t> copy = bytes;
  return Dispatch(kEffSetChunk, bank ? kVstChunkBank : kVstChunkProgram, static_cast<VstIntPtr>(copy.size()),
                  copy.empty() ? nullptr : copy.data());
}

void VstHostEffect::QueueMidi(int offset, uint8_t status, uint8_t data1, uint8_t data2)
{
  VstMidiEvent event{};
  event.type = kVstMidiType;
  event.byteSize = sizeof(VstMidiEvent);
  event.deltaFrames = offset;
  event.midiData[0] = static_cast<char>(status);
  event.midiData[1] = static_cast<char>(data1);
  event.midiData[2] = static_cast<char>(data2);
  mQueuedMidi.push_back(event);
}

void VstHostEffect::Locate(double ppq)
{
  mTransport.mPPQPos = ppq;
  // The flag reaches the time information of the next block; after that block ProcessBlock sets it
  // from the transport's wrap instead.
  mTransportChanged = true;
}

void VstHostEffect::DeliverQueuedMidi()
{
  if (mEffect && !mQueuedMidi.empty())
  {
    const size_t count = mQueuedMidi.size();
    // VstEvents with room for all pointers: the count, the reserved word, the pointers.
    std::vector<VstIntPtr> storage(2 + count);
    VstIntPtr* raw = storage.data();
    if (!raw)
      return;
    raw[0] = static_cast<VstIntPtr>(count); // numEvents in the low 32 bits
    // The pointers refer to the queued events themselves, which stay in place until the clear
    // after the dispatch.
    auto** pointers = reinterpret_cast<VstEvent**>(raw + 2);
    for (size_t i = 0; i < count; ++i)
      pointers[i] = reinterpret_cast<VstEvent*>(&mQueuedMidi[i]);
    Dispatch(kEffProcessEvents, 0, 0, raw);
    mQueuedMidi.clear();
  }
}

void VstHostEffect::ProcessBlock(int frames, bool doublePrecision)
{
  if (!mEffect)
    return;
  DeliverQueuedMidi();

  // Reset after the queued MIDI went in, so only events the plug-in hands over during the process
  // call count.
  mEventCallsInBlock = 0;
  for (int channel = 0; channel < 2; ++channel)
  {
    mFloatIn[channel].assign(static_cast<size_t>(frames), 0.0f);
    mDoubleIn[channel].assign(static_cast<size_t>(frames), 0.0);
  }
  if (doublePrecision)
  {
    for (auto& out : mDoubleOut)
      out.assign(static_cast<size_t>(frames), 1.0); // the plug-in must overwrite
    double* in[2] = {mDoubleIn[0].data(), mDoubleIn[1].data()};
    double* out[2] = {mDoubleOut[0].data(), mDoubleOut[1].data()};
    mEffect->processDoubleReplacing(mEffect, in, out, frames);
  }
  else
  {
    for (auto& out : mFloatOut)
      out.assign(static_cast<size_t>(frames), 1.0f);
    float* in[2] = {mFloatIn[0].data(), mFloatIn[1].data()};
    float* out[2] = {mFloatOut[0].data(), mFloatOut[1].data()};
    mEffect->processReplacing(mEffect, in, out, frames);
  }

  // At 120 BPM, 512 frames at 44100 Hz move the transport by about 0.0232 quarter notes.
  mSamplePos += frames;
  ++mBlock;
  mTransportChanged = AdvanceTransport(mTransport, frames, mSampleRate);
}

void VstHostEffect::Run(int64_t totalFrames, int blockSize, bool doublePrecision)
{
  // For 1000 frames in blocks of 512 this runs 512, then 488.
  for (int64_t done = 0; done < totalFrames; done += blockSize)
    ProcessBlock(static_cast<int>(std::min<int64_t>(blockSize, totalFrames - done)), doublePrecision);
}
