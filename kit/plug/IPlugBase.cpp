/*
 * Runs the plug-in core that every host form drives: parameters, the program list, state saving
 * and loading, activation, and processing under the plug-in mutex. Host calls arrive through the
 * Set, Select, Change, Resume and Suspend methods, each taking the mutex, while news goes back to
 * the host through mHost and to the editor through mGraphics. Processing runs only after
 * ResetUnderLock has set mIsReset; Suspend and changes of sample rate or block size clear it again
 * until the next Resume. Program state is a chain of doubles, one per parameter, that is fully
 * checked by ParseParams before UnserializeParams changes anything. Many methods take the mutex
 * again while already holding it on the same thread, for example ChangeSampleRate through Suspend
 * and Resume.
 */
#include "IPlugBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kit/graphics/IGraphics.h"
#include "kit/plug/IMidiOutputListener.h"
#include "kit/plug/IPlugHost.h"

namespace {

// "0-0 2-2": the largest input and output counts of the listed configurations.
void ParseChannelIOs(const char* text, int* maxInputs, int* maxOutputs)
{
  *maxInputs = 0;
  *maxOutputs = 0;
  // For "0-0 2-2" this gives 2 inputs and 2 outputs; %n moves past each pair, and parsing stops at
  // the first piece that is not a number-number pair.
  int inputs = 0;
  int outputs = 0;
  int consumed = 0;
  while (std::sscanf(text, " %d-%d%n", &inputs, &outputs, &consumed) == 2)
  {
    *maxInputs = std::max(*maxInputs, inputs);
    *maxOutputs = std::max(*maxOutputs, outputs);
    text += consumed;
  }
}

void CopyPresetName(IPreset* preset, const char* name)
{
  // The name is cut to kMaxNameLength characters and always terminated.
  if (name == preset->mName)
    return; // the program's own name: nothing to copy (and strncpy must not overlap)
  std::strncpy(preset->mName, name, IPreset::kMaxNameLength);
  preset->mName[IPreset::kMaxNameLength] = '\0';
}

} // namespace

// Negative counts in the description give no parameters or programs.
IPlugBase::IPlugBase(const IPlugDescription& description, const IPlugInstanceInfo& info)
  : mParams(static_cast<size_t>(std::max(description.mNumParams, 0)))
  , mPresets(static_cast<size_t>(std::max(description.mNumPresets, 0)))
  , mDescription(description)
  , mHost(info.mHost)
  , mHasHostClock(info.mHasHostClock)
  , mIdleFromAudio(info.mIdleFromAudio)
{
  // The channel counts set here decide how many output buffers processing checks and fills.
  ParseChannelIOs(description.mChannelIOs, &mInputChannels, &mOutputChannels);
  // What the plug-in tells its host while it is constructed already finds the object.
  if (mHost)
    mHost->AttachPlug(this);
}

IPlugBase::~IPlugBase()
{
  // The object owns the attached editor and deletes it.
  delete mGraphics;
}

void IPlugBase::ProcessDoubleReplacing(double** /*inputs*/, double** outputs, int nFrames)
{
  // The default processing only writes silence to each output channel.
  for (int channel = 0; channel < mOutputChannels; ++channel)
    std::fill_n(outputs[channel], nFrames, 0.0);
}

IParam* IPlugBase::GetParam(int paramIdx)
{
  return paramIdx >= 0 && paramIdx < NParams() ? &mParams[static_cast<size_t>(paramIdx)] : nullptr;
}

bool IPlugBase::SerializeState(ByteChunk* chunk)
{
  return SerializeParams(chunk);
}

int IPlugBase::UnserializeState(ByteChunk* chunk, int startPos)
{
  return UnserializeParams(chunk, startPos);
}

int IPlugBase::ParseState(const ByteChunk* chunk, int startPos, ByteChunk* normalized)
{
  return ParseParams(chunk, startPos, normalized);
}

void IPlugBase::SetParameterFromGUI(int paramIdx, double normalizedValue)
{
  // Unlike SetParameterFromHost, this path reports the new value to the host, because the change
  // starts in the editor.
  WDL_MutexLock lock(&mMutex);
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  param->SetNormalized(normalizedValue);
  // The editor shows this value now: an older one from another thread must not follow it.
  if (mGraphics)
    mGraphics->ForgetPendingValue(paramIdx);
  InformHostOfParamChange(paramIdx, normalizedValue);
  OnParamChange(paramIdx);
}

void IPlugBase::RedrawParamControls()
{
  if (!mGraphics)
    return;
  for (int i = 0; i < NParams(); ++i)
    mGraphics->SetParameterFromPlug(i, mParams[static_cast<size_t>(i)].GetNormalized(), true);
}

// A null editor is ignored; otherwise every control gets its current value and PrepDraw runs
// before mGraphics is set, so the editor is fully filled by the time other methods reach it.
void IPlugBase::AttachGraphics(IGraphics* graphics)
{
  if (!graphics)
    return;
  WDL_MutexLock lock(&mMutex);
  for (int i = 0; i < NParams(); ++i)
    graphics->SetParameterFromPlug(i, mParams[static_cast<size_t>(i)].GetNormalized(), true);
  graphics->PrepDraw();
  mGraphics = graphics;
  if (mHost)
    mHost->EditorAttached(graphics);
}

const char* IPlugBase::GetPresetName(int idx) const
{
  return idx >= 0 && idx < NPresets() ? mPresets[static_cast<size_t>(idx)].mName : "";
}

IPreset* IPlugBase::GetPreset(int idx)
{
  return idx >= 0 && idx < NPresets() ? &mPresets[static_cast<size_t>(idx)] : nullptr;
}

// An initialised program is loaded from its stored state; an uninitialised one instead captures
// the current state under a new name.
bool IPlugBase::RestorePreset(int idx)
{
  WDL_MutexLock lock(&mMutex);
  IPreset* preset = GetPreset(idx);
  if (!preset)
    return false;

  bool restored = false;
  if (preset->mInitialized)
  {
    restored = UnserializeState(&preset->mChunk, 0) > 0;
  }
  else
  {
    // Named and stored in the program's own storage: nothing here allocates.
    preset->mInitialized = true;
    // The count covers every program whose name contains "user preset", so with "user preset 1"
    // and "user preset 2" present the new name is "user preset 3".
    const int userPresets = static_cast<int>(std::count_if(mPresets.begin(), mPresets.end(), [](const IPreset& p) {
      return std::strstr(p.mName, "user preset") != nullptr;
    }));
    std::snprintf(preset->mName, sizeof preset->mName, "%s %d", "user preset", userPresets + 1);
    preset->mChunk.Clear();
    restored = SerializeState(&preset->mChunk);
  }

  // Only on success does the current program change and the host and controls learn of it.
  if (restored)
  {
    mCurrentPresetIdx = idx;
    PresetsChangedByHost();
    RedrawParamControls();
  }
  return restored;
}

// Captures the current parameter state into the current program; the name changes only when a
// non-empty one is given.
void IPlugBase::ModifyCurrentPreset(const char* name)
{
  WDL_MutexLock lock(&mMutex);
  IPreset* preset = GetPreset(mCurrentPresetIdx);
  if (!preset)
    return;
  preset->mChunk.Clear();
  SerializeState(&preset->mChunk);
  if (name && *name)
    CopyPresetName(preset, name);
}

// Measures the state once and reserves that much in every program, so that later captures of the
// state into a program need no growth; the size is also what SerializeHostChunk reserves. A failed
// reservation is reported but the loop goes on.
void IPlugBase::PrepareProgramStorage()
{
  WDL_MutexLock lock(&mMutex);
  ByteChunk state;
  if (!SerializeState(&state))
    return;
  mProgramStorageSize.store(state.Size(), std::memory_order_relaxed);
  for (IPreset& preset : mPresets)
    if (!preset.mChunk.Reserve(state.Size()))
      std::fprintf(stderr, "IPlugBase::PrepareProgramStorage: no memory for the programs\n");
}

// Every program not yet set up gets the name "Empty" and the current state; programs already set
// up are left alone.
void IPlugBase::EnsureDefaultPreset()
{
  WDL_MutexLock lock(&mMutex);
  for (IPreset& preset : mPresets)
  {
    if (preset.mInitialized)
      continue;
    preset.mInitialized = true;
    CopyPresetName(&preset, "Empty");
    preset.mChunk.Clear();
    SerializeState(&preset.mChunk);
  }
}

// One double per parameter, in index order; false as soon as one value cannot be written.
bool IPlugBase::SerializeParams(ByteChunk* chunk)
{
  WDL_MutexLock lock(&mMutex);
  for (IParam& param : mParams)
  {
    const double value = param.Value();
    if (chunk->Put(&value) <= 0)
      return false;
  }
  return true;
}

// The position returned is just past the last value read; each value is clamped by IParam::Set,
// and OnParamReset then reports every parameter as changed.
int IPlugBase::UnserializeParams(ByteChunk* chunk, int startPos)
{
  // A block that ends early or holds a value that is not a number changes nothing.
  if (ParseParams(chunk, startPos) < 0)
    return -1;
  WDL_MutexLock lock(&mMutex);
  int pos = startPos;
  for (IParam& param : mParams)
  {
    double value = 0.0;
    pos = chunk->Get(&value, pos);
    param.Set(value);
  }
  OnParamReset();
  return pos;
}

// Reads the same layout without changing anything: -1 when the data ends early or holds a value
// that is not a number; when normalized is given, each value is written there clamped to its
// parameter.
int IPlugBase::ParseParams(const ByteChunk* chunk, int startPos, ByteChunk* normalized)
{
  int pos = startPos;
  for (const IParam& param : mParams)
  {
    double value = 0.0;
    pos = chunk->Get(&value, pos);
    if (pos < 0 || std::isnan(value))
      return -1;
    if (normalized)
    {
      value = ClampToParam(param, value);
      if (normalized->Put(&value) <= 0)
        return -1;
    }
  }
  return pos;
}

void IPlugBase::OnParamReset()
{
  WDL_MutexLock lock(&mMutex);
  for (int i = 0; i < NParams(); ++i)
    OnParamChange(i);
}

// Reports every parameter's current normalised value to the host; only those the host may see are
// sent.
void IPlugBase::DirtyParameters()
{
  for (int i = 0; i < NParams(); ++i)
    InformHostOfParamChange(i, mParams[static_cast<size_t>(i)].GetNormalized());
}

// Reset comes first so that PrepareProgramStorage measures the state as it is after reset;
// mIsReset is set last, and only then does processing run.
void IPlugBase::ResetUnderLock()
{
  WDL_MutexLock lock(&mMutex);
  Reset();
  PrepareProgramStorage();
  mIsReset = true;
}

// Bad arguments are checked before the lock and the call returns without touching any buffer;
// before a reset, every output gets silence instead.
void IPlugBase::LockMutexAndProcessDoubleReplacing(double** inputs, double** outputs, int nFrames)
{
  if (nFrames < 0 || !outputs)
    return;
  for (int channel = 0; channel < mOutputChannels; ++channel)
    if (!outputs[channel])
      return;

  WDL_AudioMutexLock lock(&mMutex);
  if (!mIsReset)
  {
    for (int channel = 0; channel < mOutputChannels; ++channel)
      std::fill_n(outputs[channel], nFrames, 0.0);
    return;
  }
  ProcessDoubleReplacing(inputs, outputs, nFrames);
}

// Takes no lock itself, unlike LockMutexAndProcessDoubleReplacing; it returns true, as for skipped
// silence, when nothing was processed.
bool IPlugBase::ProcessOrSkipSilenceUnderLock(double** inputs, double** outputs, int nFrames)
{
  if (nFrames < 0 || !outputs)
    return true;
  for (int channel = 0; channel < mOutputChannels; ++channel)
    if (!outputs[channel])
      return true;

  if (!mIsReset)
    return true;
  // mMaySkipSilence is true only while this one ProcessDoubleReplacing call runs, and
  // mSilenceSkipped is cleared before it, so the result belongs to this block alone.
  mMaySkipSilence = true;
  mSilenceSkipped = false;
  ProcessDoubleReplacing(inputs, outputs, nFrames);
  mMaySkipSilence = false;
  return mSilenceSkipped;
}

void IPlugBase::Resume()
{
  WDL_MutexLock lock(&mMutex);
  // Resuming an active plug-in does nothing, so repeated Resume calls reset only once.
  if (mActive)
    return;
  ResetUnderLock();
  mActive = true;
  OnActivate(true);
}

void IPlugBase::Suspend()
{
  WDL_MutexLock lock(&mMutex);
  if (!mActive)
    return;
  // Clearing mIsReset makes processing output silence until the next Resume.
  mActive = false;
  mIsReset = false;
  OnActivate(false);
}

bool IPlugBase::ChangeSampleRate(double sampleRate)
{
  // The negated test also rejects a rate that is not a number.
  if (!(sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate))
  {
    std::fprintf(stderr, "IPlugBase::ChangeSampleRate: %g Hz is not supported, keeping %g Hz\n", sampleRate,
                 mSampleRate);
    return false;
  }
  WDL_MutexLock lock(&mMutex);
  if (sampleRate == mSampleRate)
    return true;
  // The plug-in is reset at the new rate only when it was active; otherwise mIsReset stays false
  // until the next Resume.
  const bool wasActive = mActive;
  Suspend();
  mSampleRate = sampleRate;
  mIsReset = false;
  if (wasActive)
    Resume();
  return true;
}

bool IPlugBase::ChangeBlockSize(int blockSize)
{
  if (blockSize < 1 || blockSize > kMaxBlockSize)
  {
    std::fprintf(stderr, "IPlugBase::ChangeBlockSize: %d frames is not supported, keeping %d\n", blockSize,
                 mBlockSize);
    return false;
  }
  WDL_MutexLock lock(&mMutex);
  if (blockSize == mBlockSize)
    return true;
  // Same pattern as ChangeSampleRate: suspend, change, and resume only when it was active.
  const bool wasActive = mActive;
  Suspend();
  mBlockSize = blockSize;
  mIsReset = false;
  if (wasActive)
    Resume();
  return true;
}

bool IPlugBase::SetParameterFromHost(int paramIdx, double normalizedValue)
{
  if (paramIdx < 0 || paramIdx >= NParams())
    return false;
  // Written so that a value that is not a number ends at 0.
  const double clamped = normalizedValue > 0.0 ? std::min(normalizedValue, 1.0) : 0.0;
  // For example 1.5 becomes 1 and -0.2 becomes 0; the editor is updated but the host is not told,
  // since the change comes from it.
  WDL_MutexLock lock(&mMutex);
  IParam& param = mParams[static_cast<size_t>(paramIdx)];
  param.SetNormalized(clamped);
  if (mGraphics)
    mGraphics->SetParameterFromPlug(paramIdx, param.GetNormalized(), true);
  OnParamChange(paramIdx);
  return true;
}

double IPlugBase::GetParameterForHost(int paramIdx)
{
  if (paramIdx < 0 || paramIdx >= NParams())
    return 0.0;
  WDL_MutexLock lock(&mMutex);
  return mParams[static_cast<size_t>(paramIdx)].GetNormalized();
}

bool IPlugBase::SetParameterFromDisplayText(int paramIdx, const char* text)
{
  if (paramIdx < 0 || paramIdx >= NParams() || !text)
    return false;
  // The display texts never change after construction: looked up before the lock.
  IParam& param = mParams[static_cast<size_t>(paramIdx)];
  int value = 0;
  if (!param.MapDisplayText(text, &value))
    return false;
  WDL_MutexLock lock(&mMutex);
  // The plain value mapped from the text is set and clamped to the range, not a normalised one.
  param.Set(value);
  if (mGraphics)
    mGraphics->SetParameterFromPlug(paramIdx, param.GetNormalized(), true);
  OnParamChange(paramIdx);
  return true;
}

bool IPlugBase::SetPresetName(int idx, const char* name)
{
  WDL_MutexLock lock(&mMutex);
  IPreset* preset = GetPreset(idx);
  if (!preset || !name)
    return false;
  CopyPresetName(preset, name);
  return true;
}

bool IPlugBase::SetCurrentPresetName(const char* name)
{
  WDL_MutexLock lock(&mMutex);
  // SetPresetName takes the same lock again on this thread.
  return SetPresetName(GetCurrentPresetIdx(), name);
}

bool IPlugBase::SelectPresetFromHost(int idx)
{
  WDL_MutexLock lock(&mMutex);
  if (!GetPreset(idx))
    return false;
  // The current program first keeps the present state, so edits are not lost when switching
  // programs.
  ModifyCurrentPreset();
  return RestorePreset(idx);
}


int IPlugBase::GetEffectVersion(bool decimal) const
{
  const int version = mDescription.mVersion;
  if (!decimal)
    return version;
  // The version packs major, minor and bug-fix parts into bits 16 and up, 8..15 and 0..7:
  // 0x00010203 gives 10203.
  return (version >> 16) * 10000 + ((version >> 8) & 0xFF) * 100 + (version & 0xFF);
}

// ---- What goes to the form. ----

bool IPlugBase::SendMidiMsg(IMidiMsg* msg)
{
  if (!msg)
    return false;
  // The listener sees every message, even when there is no host or the host refuses it.
  if (mMidiOutputListener)
    mMidiOutputListener->OnMidiOutput(*msg);
  return mHost && mHost->SendMidiMsg(*msg);
}

void IPlugBase::BeginInformHostOfParamChange(int paramIdx)
{
  // Hidden parameters and a missing host send nothing.
  if (mHost && IsHostVisible(paramIdx))
    mHost->BeginInformHostOfParamChange(paramIdx);
}

void IPlugBase::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  if (mHost && IsHostVisible(paramIdx))
    mHost->InformHostOfParamChange(paramIdx, normalizedValue);
}

void IPlugBase::EndInformHostOfParamChange(int paramIdx)
{
  if (mHost && IsHostVisible(paramIdx))
    mHost->EndInformHostOfParamChange(paramIdx);
}

void IPlugBase::InformHostOfProgramChange()
{
  if (mHost)
    mHost->InformHostOfProgramChange();
}

void IPlugBase::InformHostOfStateChange()
{
  if (mHost)
    mHost->InformHostOfStateChange();
}

void IPlugBase::GetTime(ITimeInfo* timeInfo)
{
  // Without a host, *timeInfo is left as it was.
  if (mHost && timeInfo)
    mHost->GetTime(timeInfo);
}

bool IPlugBase::HostTimeAvailable()
{
  // Without a host, host time counts as available.
  return !mHost || mHost->HostTimeAvailable();
}
