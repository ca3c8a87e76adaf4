#pragma once
// The one place where plug-in objects are made: every form's entry (the stand-alone
// program's MakePlug, the VST2 library's VSTPluginMain) comes here with what its form tells
// the object, and so do tests and benchmarks that make one without a form.

#include "engine/Gantrix.h"

// A last step on the new object, run before the construction lock is released.
using FinishPlug = void (*)(Gantrix& plug);

// Constructs a plug-in object and runs finish on it (when given). Constructions are
// serialised process-wide, so the engine's process-wide tables are built once, by the first.
// No exception leaves: a failure is reported on standard error under the caller's name, the
// half-made object is deleted and the result is null.
Gantrix* CreatePlug(const IPlugInstanceInfo& info, const char* caller, FinishPlug finish = nullptr);
