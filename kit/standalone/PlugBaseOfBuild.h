#pragma once
// Selects the kit base of the stand-alone program for the shared plug-in sources.

#include "kit/standalone/IPlugStandalone.h"

using PlugBaseOfBuild = IPlugStandalone;
using IPlugInstanceInfo = IPlugStandaloneInstanceInfo;
inline constexpr bool kStandaloneBuild = true;
