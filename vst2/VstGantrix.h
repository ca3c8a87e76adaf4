#pragma once
// Gantrix in its VST2 form: what the library's entry makes for every effect a host opens.
// Tests that need to reach the object build it into themselves through the same function.

#include "kit/vst2/IPlugVST.h"

// The form with its Gantrix object for the host with this callback, or null when the object
// cannot be made (said on standard error under caller's name). The host owns the result
// through its record: its close request deletes the form and the object.
IPlugVST* MakeVstGantrix(VstHostCallback hostCallback, const char* caller);
