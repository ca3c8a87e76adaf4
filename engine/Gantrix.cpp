/*
 * Sets up the plug-in in a fixed order (parameters, cached settings, controls, editor, startup
 * bank, first program, stopped transport), frees its render buffer, and serves the step parameter
 * indices from its own table.
 */
#include "Gantrix.h"

#include <cstdlib>

#include "kit/graphics/IGraphics.h"

Gantrix::Gantrix(const IPlugInstanceInfo& info) : Synth(info)
{
  mNote = PendingNote(0, 0, 0, 0, false);
  mOverlapNote = PendingNote(0, 0, 0, 0, false);
  mInternalSynth.SetPlug(this);
  mStateVersion = kStateVersion;
  mTickLength = 0;

  InitParams();
  // Until a program brings values, the cached settings follow the parameter defaults.
  OnParamReset();
  CreateControls();
  AttachGraphics(mUnattachedGraphics.release());
  LoadStartupBank();
  RestorePreset(0);
  Stop();
}

Gantrix::~Gantrix()
{
  std::free(mRenderBuffer);
  mRenderBuffer = nullptr;
}

IParam* Gantrix::GetParam(int paramIdx)
{
  // Step parameter idx maps to mStepParams[idx - 46]; for example, 302 gives entry 256.
  if (paramIdx >= kNumParams && paramIdx < kNumAllParams)
    return &mStepParams[paramIdx - kNumParams];
  return IPlugBase::GetParam(paramIdx);
}
