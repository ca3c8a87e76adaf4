// The pictures of the editor's controls: each is a column of frames, frame 1 at the top.
#pragma once

#include <vector>

#include "Canvas.h"
#include "editor/BitmapList.h"

namespace art {

// Number of frames and the sweep of the knob pictures.
constexpr int kKnobFrames = kBitmapList[kBitmapKnob].mFrames;
constexpr float kKnobMinAngle = -135.f;
constexpr float kKnobMaxAngle = 135.f;

// Pointer angle (degrees clockwise from straight up) of knob frame i, 0-based.
float KnobAngle(int frame);

// The seven-segment pattern of digit d (bit 0 = top, clockwise a..f, bit 6 = middle);
// 10 gives the dash mark.
unsigned SegmentsOf(int digit);

Canvas StackFrames(const std::vector<Canvas>& frames);

Canvas MakeKnob(int size);
Canvas MakeDigits();
Canvas MakeLed(bool blue);
Canvas MakeArrowKey(bool right);
Canvas MakePlayKey();
Canvas MakeResetKey();
Canvas MakeRecordKey();
Canvas MakeBankKey();
Canvas MakeDotKey();
Canvas MakeEnableKey();
Canvas MakeMuteKey();
Canvas MakeVerticalSwitch(int positions);
Canvas MakeHorizontalSwitch();
Canvas MakeLearnKey(bool unlearn);
Canvas MakeSyncOverlay();

} // namespace art
