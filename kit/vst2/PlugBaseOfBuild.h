#pragma once
// Selects the kit base of the VST2 plug-in library for the shared plug-in sources.

#include "kit/vst2/IPlugVST.h"

using PlugBaseOfBuild = IPlugVST;
using IPlugInstanceInfo = IPlugVSTInstanceInfo;
inline constexpr bool kStandaloneBuild = false;
