#include "Synth.h"

#include <cmath>

#include "engine/PlugIdentity.h"
#include "engine/ProductVersion.h"
#include "kit/graphics/IGraphics.h"
#include "kit/microtuning/MTSClient.h"
#include "kit/platform/FileSystem.h"
#include "kit/platform/Module.h"

namespace {

IPlugDescription GantrixDescription()
{
  IPlugDescription description;
  description.mNumParams = kNumParams;
  description.mChannelIOs = "0-0 2-2";
  description.mNumPresets = PlugIdentity::kNumPrograms;
  description.mEffectName = "Gantrix";
  description.mProductName = "";
  description.mMfrName = "Moorvale Dodov";
  description.mVersion = kProductVersionMajor << 16 | kProductVersionMinor << 8 | kProductVersionPatch;
  description.mUniqueID = PlugIdentity::kUniqueID;
  description.mMfrID = FourCharCode("MoVa");
  description.mLatency = 0;
  description.mDoesMidi = true;
  description.mDoesChunks = true;
  description.mIsInstrument = true;
  description.mSideChainChannels = 0;
  return description;
}

} // namespace

double RoundToThousandths(double x)
{
  return std::round(x * 1000.0) * 0.001;
}

IGraphics* MakeGraphics(Synth* plug, int width, int height, int fps)
{
  // Other threads can set the controls of every parameter, the step parameters included.
  auto* graphics = new IGraphics(plug, width, height, fps, kNumAllParams);
  graphics->SetModuleHandle(gModuleInstance);
  return graphics;
}

Synth::Synth(const IPlugInstanceInfo& info) : IPlugBase(GantrixDescription(), info)
{
  for (int32_t& target : mLearnMap)
    target = -1;

  mUnattachedGraphics.reset(MakeGraphics(this, kEditorWidth, kEditorHeight, 0));
  mEditorGraphics = mUnattachedGraphics.get();
  GetModuleFolder(gModuleInstance, &mModuleFolder);

  // The process's locale belongs to whoever owns the process (a host, or the stand-alone
  // program's main); numbers never depend on it (NumberText).
  mEditorGraphics->PluginPath(&mModuleFolder);
  InitSettings();
  mCopiedProgramIdx = -1;
  mMTSClient = MTS_RegisterClient();
}

Synth::~Synth()
{
  mUpdateCheck.Abandon();
  MTS_DeregisterClient(mMTSClient);
}

bool Synth::StartUpdateCheck()
{
  IGraphics* graphics = mEditorGraphics;
  // The graphics object outlives the worker: the worker is abandoned before it goes.
  return mUpdateCheck.Start(mUpdateCheckSettings, [graphics] { graphics->WakeUp(); });
}

bool Synth::FileExists(WDL_String path)
{
  return PathExists(path.Get());
}

void Synth::InitEnumParam(int paramIdx, const char* name, int defaultValue, int count, const char* const* texts)
{
  IParam* param = IPlugBase::GetParam(paramIdx);
  param->InitEnum(name, defaultValue, count);
  for (int i = 0; i < count; ++i)
    param->SetDisplayText(i, texts[i]);
}
