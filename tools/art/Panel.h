// The editor's background: the panel with its sections, labels, knob scales, display
// fields and logos.
#pragma once

#include "Canvas.h"

namespace art {

Canvas MakeBackground();

} // namespace art
